// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A settings home of the test's own: XDG_CONFIG_HOME names a fresh temporary folder that holds the program's
// settings folder, as a user's does once the program has run. Each Make starts over in a new folder; the
// previous one goes.
class TConfigHome
{
public:
    // False when the folder or the program's folder in it cannot be made.
    [[nodiscard]] bool Make()
    {
        FDir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", FDir->path().toLocal8Bit());
        return FDir->isValid() && QDir(FDir->path()).mkdir(ProgramFolderName());
    }

    static QString ProgramFolderName() { return QStringLiteral("TORVEN Postvane"); }

    QString Path() const { return FDir->path(); }
    // Name, relative to the settings home.
    QString FilePath(const QString &Name) const { return FDir->filePath(Name); }
    // The program's settings folder, and the default account's settings file in it.
    QString Folder() const { return FilePath(ProgramFolderName()); }
    QString Ini() const { return FilePath(ProgramFolderName() + QStringLiteral("/pv.ini")); }

private:
    std::unique_ptr<QTemporaryDir> FDir;
};
