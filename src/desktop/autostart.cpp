// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Autostart {

QString EntryPath()
{
    const QString Config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (Config.isEmpty())
        return {};
    return QDir(Config).filePath(QStringLiteral("autostart/postvane.desktop"));
}

bool Present()
{
    const QString Path = EntryPath();
    return !Path.isEmpty() && QFileInfo::exists(Path);
}

QString ExecArgument(const QString &Program)
{
    // Reserved characters of the Exec key's arguments: they need the argument quoted.
    static const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool Quote = Program.isEmpty();
    for (const QChar C : Program)
        Quote = Quote || Reserved.contains(C);
    QString Argument;
    if (!Quote) {
        Argument = Program;
    } else {
        // Inside double quotes '"', '`', '$' and '\' take a backslash.
        Argument = QStringLiteral("\"");
        for (const QChar C : Program) {
            if (C == QLatin1Char('"') || C == QLatin1Char('`') || C == QLatin1Char('$') || C == QLatin1Char('\\'))
                Argument += QLatin1Char('\\');
            Argument += C;
        }
        Argument += QLatin1Char('"');
    }
    Argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The key's value is a string, read with its own escapes first: a backslash is written twice.
    Argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return Argument;
}

QString EntryText(const QString &Program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=TORVEN Postvane\n"
                          "Comment=Mail, calendar, contacts and tasks in one window\n"
                          "Exec=%1 --background\n"
                          "Icon=postvane\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(ExecArgument(Program));
}

QString Write(const QString &Program)
{
    const QString Path = EntryPath();
    if (Path.isEmpty())
        return QStringLiteral("no configuration folder");
    // A line break would end the Exec line and let the rest be read as keys of their own.
    if (Program.contains(QLatin1Char('\n')) || Program.contains(QLatin1Char('\r')))
        return QStringLiteral("the program's path holds a line break");
    const QFileInfo Entry(Path);
    if (!QDir().mkpath(Entry.absolutePath()))
        return QStringLiteral("cannot make %1").arg(Entry.absolutePath());
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(EntryText(Program).toUtf8()) < 0 || !File.commit())
        return File.errorString();
    return {};
}

QString Remove()
{
    const QString Path = EntryPath();
    if (Path.isEmpty() || (!QFileInfo(Path).isSymLink() && !QFileInfo::exists(Path)))
        return {};
    QFile File(Path);
    if (!File.remove())
        return File.errorString();
    return {};
}

} // namespace Autostart
