// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/spelling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Spelling {

// Finds the folder of spelling dictionaries and picks the languages that can be checked from it.
// TWebEngine looks the folder up once at start and keeps it for Languages, which runs again when
// the locale changes.
QString PrepareDictionaries()
{
    constexpr char Variable[] = "QTWEBENGINE_DICTIONARIES_PATH";
    // A variable set to an empty value counts as set too; Languages then gets an empty folder and
    // returns no languages.
    if (qEnvironmentVariableIsSet(Variable))
        return qEnvironmentVariable(Variable);
    const QDir Executable(QCoreApplication::applicationDirPath());
    for (const QString &Candidate :
         {Executable.filePath(QStringLiteral("qtwebengine_dictionaries")),
          QDir::cleanPath(Executable.filePath(QStringLiteral(POSTVANE_DICTIONARIES_RELATIVE)))}) {
        if (QFileInfo(Candidate).isDir()) {
            qputenv(Variable, QFile::encodeName(Candidate));
            return Candidate;
        }
    }
    return {};
}

QStringList Languages(const QString &Locale, const QString &Folder)
{
    QStringList Wanted;
    if (Locale == QLatin1String("es"))
        Wanted << QStringLiteral("es-ES");
    else if (Locale == QLatin1String("ca"))
        Wanted << QStringLiteral("ca-ES");
    Wanted << QStringLiteral("en-US");

    QStringList Available;
    if (Folder.isEmpty())
        return Available;
    const QDir Dictionaries(Folder);
    // Keeps the order of Wanted: "ca" with both files present gives ca-ES, en-US; with only
    // en-US.bdic, en-US alone.
    for (const QString &Language : Wanted)
        if (QFileInfo(Dictionaries.filePath(Language + QStringLiteral(".bdic"))).isFile())
            Available << Language;
    return Available;
}

} // namespace Spelling
