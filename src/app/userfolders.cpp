// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/userfolders.h"

#include "platform/appdata.h"
#include "platform/privatefolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString CannotBeUsed(const QString &Why)
{
    return QCoreApplication::translate("TUserFolders", "The folder for the program's data cannot be used: %1.")
        .arg(Why);
}

} // namespace

QString EnterUserFolders()
{
    const QString Data = UserDataFolder();
    if (Data.isEmpty())
        return CannotBeUsed(
            QCoreApplication::translate("TUserFolders", "neither XDG_DATA_HOME nor HOME names a folder"));
    const QString Folder = Data + QStringLiteral("/TORVEN Postvane");
    if (const QString Problem = MakePrivateFolder(Folder); !Problem.isEmpty())
        return CannotBeUsed(Problem);
    const QString StartFolder = QDir::currentPath();
    if (!QDir::setCurrent(Folder))
        return CannotBeUsed(
            QCoreApplication::translate("TUserFolders", "cannot enter %1").arg(QDir::toNativeSeparators(Folder)));
    // Looked at again from inside: the working folder is what was entered, even had the name been swapped
    // for a link a moment before.
    if (const QString Problem = ForeignFolderProblem(QDir::currentPath()); !Problem.isEmpty()) {
        QDir::setCurrent(StartFolder);
        return CannotBeUsed(Problem);
    }
    // Without it the placement would go beside the executable, where a user cannot write. A settings
    // folder that cannot be made costs the placement only.
    if (const QString Settings = RoamingAppDataFolder(); !Settings.isEmpty())
        QDir().mkpath(Settings + QStringLiteral("/TORVEN Postvane"));
    return QString();
}

QString CheckCacheFolder(const QString &Folder)
{
    const QString Problem = ForeignFolderProblem(Folder);
    return Problem.isEmpty() ? QString() : CannotBeUsed(Problem);
}

QString PrepareAccountFolders(const TAccount &Account)
{
    if (Account.IsDefault())
        return CheckCacheFolder(QDir::current().absoluteFilePath(Account.CacheFolder()));
    const QString Problem = [&Account] {
        const QDir Base = QDir::current();
        for (const QString &Folder : {AccountsFolderName, AccountsFolderName + QLatin1Char('/') + Account.Name})
            if (QString Made = MakePrivateFolder(Base.absoluteFilePath(Folder)); !Made.isEmpty())
                return Made;
        return ForeignFolderProblem(Base.absoluteFilePath(Account.CacheFolder()));
    }();
    return Problem.isEmpty()
        ? QString()
        : QCoreApplication::translate("TAccountFolders", "The folder of the account %1 cannot be used: %2.")
              .arg(Account.Name, Problem);
}
