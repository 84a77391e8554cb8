// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Spell checking in the pages' text fields, with the program's own dictionaries in the engine's format
// ("<language>.bdic", built from the system's hunspell dictionaries).
namespace Spelling {

// Chooses the folder the engine takes its dictionaries from and returns it; call it before the engine
// starts. A folder named in QTWEBENGINE_DICTIONARIES_PATH is kept; otherwise the first that exists of
// "qtwebengine_dictionaries" beside the executable (the build tree) and the installed folder is named
// there, since that variable is the one place every engine version looks first. Empty when there is none.
QString PrepareDictionaries();

// The languages checked for the pages' language Locale ("es", "ca"; anything else or empty for none):
// that language first, English always; only those whose dictionary is in Folder, so that a missing
// dictionary leaves out its language and nothing else (the engine stops checking altogether when one of
// its languages has no dictionary).
QStringList Languages(const QString &Locale, const QString &Folder);

} // namespace Spelling
