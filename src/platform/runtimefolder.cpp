// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/runtimefolder.h"

#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool IsClosedFolder(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Status = {};
    return ::lstat(QFile::encodeName(Path).constData(), &Status) == 0 && S_ISDIR(Status.st_mode) &&
        Status.st_uid == ::geteuid() && (Status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#else
    return QFileInfo(Path).isDir() && !QFileInfo(Path).isSymLink();
#endif
}

QString RuntimeFolder(const QString &Fallback)
{
    const QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(Runtime)) {
        if (IsClosedFolder(Runtime))
            return QDir::cleanPath(Runtime);
        qInfo("postvane: XDG_RUNTIME_DIR (%s) is not a folder of this user's that only this user may write",
              qPrintable(Runtime));
    }
#ifdef Q_OS_UNIX
    // The name other programs use for the same fallback, so that they meet where they would.
    const passwd *User = ::getpwuid(::geteuid());
    const QString Name = User ? QString::fromLocal8Bit(User->pw_name) : QString::number(qulonglong(::geteuid()));
    const QString Temporary = QDir(QDir::tempPath()).filePath(QStringLiteral("runtime-") + Name);
    // Made by this process, or already there: either way it counts only if it is this user's and closed.
    ::mkdir(QFile::encodeName(Temporary).constData(), S_IRWXU);
    if (IsClosedFolder(Temporary))
        return Temporary;
    qInfo("postvane: %s is not a folder of this user's that only this user may write", qPrintable(Temporary));
#endif
    if (!Fallback.isEmpty() && MakePrivateFolder(Fallback).isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(Fallback));
    return QString();
}
