#pragma once

#include <QString>

// Makes Path a folder that only its owner can open (0700 on POSIX systems), its missing parent folders
// with it; a folder that exists already keeps its permissions. Returns an empty string when Path is then a
// folder this process can create files in; otherwise why it is not, e.g. "/home/u/cache is not a folder"
// or "cannot create /srv/x/cache: Permission denied".
QString MakePrivateFolder(const QString &Path);
