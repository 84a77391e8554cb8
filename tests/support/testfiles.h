#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Whole-file reading and writing for tests: an empty result or false when the file cannot be used.

inline QByteArray ReadFile(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

inline bool WriteFile(const QString &FileName, const QByteArray &Content)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Content) == Content.size();
}

// Whether the engine has written a cookie called Name into the cookie store in the cache folder Cache (its
// database or that database's journal). The engine keeps new cookies in memory for up to half a minute, and
// Qt WebEngine 6.8 does not always write them at shutdown: a test that restarts the program waits for this.
inline bool CookieStored(const QString &Cache, const QByteArray &Name)
{
    for (const QString &File : QDir(Cache).entryList({QStringLiteral("Cookies*")}, QDir::Files))
        if (ReadFile(QDir(Cache).filePath(File)).contains(Name))
            return true;
    return false;
}
