// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Makes Path a folder that only its owner can open (0700 on POSIX systems), its missing parent folders
// with it. A folder that exists already must be the user's own: one that other users may open is made
// private again (said in the log only). Returns an empty string when Path is then a private folder this
// process can create files in; otherwise why it is not, e.g. "/home/u/cache is not a folder",
// "cannot create /srv/x/cache: Permission denied", or what ForeignFolderProblem says.
QString MakePrivateFolder(const QString &Path);

// Why Path cannot hold the user's sign-in whoever may write it: it is a symbolic link (never followed), a
// folder another user owns, or a folder holding an entry another user owns (a planted cookie store, say,
// which that user could read back); or, whether it exists or not, a folder above it is one that other users
// may write without the sticky bit (they could put a folder of theirs in its place), by its names as
// written or where a link among them leads. Empty when none of these. Names are looked at without
// following links, so a link planted at Path is seen as the link it is. Said in the user's language.
QString ForeignFolderProblem(const QString &Path);
