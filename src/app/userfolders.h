// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/account.h"

#include <QString>

// The start of the installed program, before anything else: the working folder becomes the user's data
// folder for the program ($XDG_DATA_HOME/TORVEN Postvane, readable by its owner only), so that the engine's
// "cache" folder lands there whatever folder the program was started from; and the settings folder
// ($XDG_CONFIG_HOME/TORVEN Postvane) is made when it is missing, so that the window placement is kept there.
// The data folder holds the sign-in: one that is a symbolic link, belongs to another user, holds an entry of
// another user's or lies in a folder that other users may write (without the sticky bit) is refused; one of
// the user's own that others may open is made private again. Returns an empty string, or the message telling
// why the program cannot start, in the user's language (the translations are installed first).
QString EnterUserFolders();

// The engine's cache folder, where the sign-in cookies are kept, looked at before the engine uses it: an
// empty string, or the message telling why the program cannot start on it, in the user's language (a
// symbolic link, another user's folder, a folder holding an entry of another user's such as a planted cookie
// store, a folder in one that other users may write). A missing folder, or one that merely cannot be
// written, is left to the engine, which then keeps the sign-in in memory only.
QString CheckCacheFolder(const QString &Folder);

// The folders of a named account under the working folder, made before its engine starts: "accounts" and
// "accounts/NAME", each readable by the user only (made so, or made private again), and its cache folder
// looked at as CheckCacheFolder does. An empty string, or the message telling why the account cannot be
// used (a link or another user's folder in the way, a folder that cannot be made), in the user's language.
QString PrepareAccountFolders(const TAccount &Account);
