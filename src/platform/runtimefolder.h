// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The folder where runs of the program meet (lock files, local sockets): the first of these that is a folder
// of the user's own, not a symbolic link, that no other user may write:
// - $XDG_RUNTIME_DIR, when set to an absolute path;
// - "runtime-USER" in the temporary folder (made 0700 when missing; another user may have made it first);
// - Fallback, a private folder of the user's own (made as MakePrivateFolder makes it).
// Empty when none of them can be had.
QString RuntimeFolder(const QString &Fallback);

// Whether Path is a folder of this process's user, not a symbolic link, that no other user may write.
bool IsClosedFolder(const QString &Path);
