// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The user's roaming application-data folder, without a trailing separator; empty when it cannot be
// determined. On Linux and other XDG desktops: $XDG_CONFIG_HOME when it is set to an absolute path, otherwise
// $HOME/.config (a relative value of either is ignored, as the XDG rules say). On Windows: the shell's
// roaming AppData folder, its current location rather than the default one.
QString RoamingAppDataFolder();

// The user's folder for the data of installed programs, without a trailing separator; empty when it cannot
// be determined. On Linux and other XDG desktops: $XDG_DATA_HOME when it is set to an absolute path,
// otherwise $HOME/.local/share (a relative value of either is ignored). On Windows: the local AppData folder.
QString UserDataFolder();
