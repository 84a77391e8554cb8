#pragma once

#include <QString>

// The start of the installed program, before anything else: the working folder becomes the user's data
// folder for the program ($XDG_DATA_HOME/TORVEN Postvane, made readable by its owner only when it is new),
// so that the engine's "cache" folder lands there whatever folder the program was started from; and the
// settings folder ($XDG_CONFIG_HOME/TORVEN Postvane) is made when it is missing, so that the window
// placement is kept there. Returns an empty string, or the message telling why the program cannot start.
QString EnterUserFolders();
