// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/appdata.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shlobj.h>
#endif

namespace {

QString WithoutTrailingSeparator(const QString &Path)
{
    // cleanPath drops trailing separators, except from the root folder itself.
    return QDir::cleanPath(Path);
}

} // namespace

QString RoamingAppDataFolder()
{
#ifdef Q_OS_WIN
    PWSTR Path = nullptr;
    // KF_FLAG_DONT_VERIFY: the folder's current location is wanted even when it is not there yet.
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &Path))) {
        CoTaskMemFree(Path);
        return QString();
    }
    const QString Folder = QDir::fromNativeSeparators(QString::fromWCharArray(Path));
    CoTaskMemFree(Path);
    return Folder.isEmpty() ? QString() : QDir::toNativeSeparators(WithoutTrailingSeparator(Folder));
#else
    const QString ConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(ConfigHome))
        return WithoutTrailingSeparator(ConfigHome);
    const QString Home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(Home))
        return WithoutTrailingSeparator(Home + QStringLiteral("/.config"));
    return QString();
#endif
}

QString UserDataFolder()
{
#ifdef Q_OS_WIN
    return WithoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#else
    const QString DataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(DataHome))
        return WithoutTrailingSeparator(DataHome);
    const QString Home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(Home))
        return WithoutTrailingSeparator(Home + QStringLiteral("/.local/share"));
    return QString();
#endif
}
