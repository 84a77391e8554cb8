// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/enginecheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

namespace {

// The first of Folders that holds FileName, or the first folder's path when none does.
QString FirstHolding(const QStringList &Folders, const QString &FileName)
{
    for (const QString &Folder : Folders) {
        const QString Path = Folder + QLatin1Char('/') + FileName;
        if (QFileInfo::exists(Path))
            return Path;
    }
    return Folders.value(0) + QLatin1Char('/') + FileName;
}

} // namespace

QString MissingEngineParts()
{
    const QString AppDir = QCoreApplication::applicationDirPath();
    QStringList Missing;

    // The engine's own search: an environment override wins, otherwise the library's install location,
    // then the program's folder.
    QString Helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (Helper.isEmpty())
        Helper = FirstHolding({QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath), AppDir},
                              QStringLiteral("QtWebEngineProcess"));
    const QFileInfo HelperInfo(Helper);
    if (!HelperInfo.isFile() || !HelperInfo.isExecutable())
        Missing << QCoreApplication::translate("TWebEngine", "its helper process %1").arg(Helper);

    const QString ResourceFolder = qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH");
    const QString Resources = FirstHolding(
        ResourceFolder.isEmpty()
            ? QStringList{QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/resources"), AppDir}
            : QStringList{ResourceFolder},
        QStringLiteral("qtwebengine_resources.pak"));
    if (!QFileInfo(Resources).isFile())
        Missing << QCoreApplication::translate("TWebEngine", "its resources %1").arg(Resources);

    if (Missing.isEmpty())
        return {};
    return QCoreApplication::translate("TWebEngine", "The browser engine cannot start: %1 not found.")
        .arg(Missing.join(QCoreApplication::translate("TWebEngine", " and ")));
}
