// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The freedesktop autostart entry that starts the program with the user's desktop session:
// $XDG_CONFIG_HOME/autostart/postvane.desktop (~/.config when XDG_CONFIG_HOME is unset). Whether the program
// starts with the desktop is whether that file is there, so removing it by hand turns it off.
namespace Autostart {

// The entry's full path; empty when no configuration folder is known.
QString EntryPath();
bool Present();

// The entry's text for the program at Program (an absolute path), started as "Program --background".
QString EntryText(const QString &Program);
// Program as one argument of an entry's Exec key: quoted as desktop entries want it when
// it holds a blank or a reserved character, '%' doubled, and escaped for the key's string value.
QString ExecArgument(const QString &Program);

// Writes the entry for Program (in one step: a reader never sees half of it), making the autostart folder
// if needed; Remove takes it away. Both return why they could not, or an empty text.
QString Write(const QString &Program);
QString Remove();

} // namespace Autostart
