// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A desktop session for the real program: a private session bus with the fake notification service on it,
// a display with a window manager and a tray (trayer), and the user's steps on it (start, hand over, close
// a window, the tray icon and its menu), read back through the X tools.

#include "fakedesktopbus.h"
#include "fakeprovider.h"
#include "programrun.h"
#include "testfiles.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TDesktopSession
{
protected:
    TPrivateBus Bus;
    TFakeDesktop Notifications;
    // A desktop: a window manager, and a tray unless a test takes it away.
    TVirtualDisplay Desktop;
    QProcess Tray;
    qulonglong Panel = 0;

    FakeProvider &Provider() { return FakeProvider::shared(); }

    [[nodiscard]] bool StartTray()
    {
        Tray.setProcessEnvironment(Desktop.Environment());
        Tray.setProcessChannelMode(QProcess::MergedChannels);
        Tray.start(QStringLiteral("trayer"),
                   {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "64", "--heighttype",
                    "pixel", "--height", "32", "--transparent", "false", "--SetDockType", "true"});
        if (!Tray.waitForStarted(10000))
            return false;
        Panel = Desktop.WaitForWindow(QStringLiteral("^panel$"));
        return Panel != 0;
    }

    void StopTray()
    {
        Tray.terminate();
        if (!Tray.waitForFinished(5000)) {
            Tray.kill();
            Tray.waitForFinished();
        }
        Panel = 0;
    }

    // A working folder with its own settings folder, holding Settings as pv.ini.
    struct TUser
    {
        QString Dir;
        QString Ini() const { return QDir(Dir).filePath(QStringLiteral("config/TORVEN Postvane/pv.ini")); }
        QProcessEnvironment Folders() const
        {
            QProcessEnvironment Env;
            Env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(Dir).filePath(QStringLiteral("config")));
            Env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(Dir).filePath(QStringLiteral("data")));
            return Env;
        }
    };
    static TUser NewUser(const QByteArray &Settings)
    {
        QTemporaryDir Dir(QDir::home().filePath(QStringLiteral("background-XXXXXX")));
        Dir.setAutoRemove(false); // goes with the private HOME, after the programs ended
        TUser User{Dir.path()};
        QDir(Dir.path()).mkpath(QStringLiteral("config/TORVEN Postvane"));
        WriteFile(User.Ini(), Settings);
        return User;
    }

    void Launch(QProcess &Program, const TUser &User, const QStringList &Arguments = {},
                const QString &Exe = QStringLiteral(POSTVANE_EXE))
    {
        QProcessEnvironment Env = Desktop.Environment();
        Env.insert(User.Folders());
        Program.setProcessEnvironment(Env);
        Program.setWorkingDirectory(User.Dir);
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(Exe, Arguments);
        QVERIFY(Program.waitForStarted(10000));
    }

    // A start that should hand over and end: its exit code, or -1 when it did not end in time.
    int StartAndWait(const TUser &User, const QStringList &Arguments = {},
                     const QString &Exe = QStringLiteral(POSTVANE_EXE))
    {
        QProcess Second;
        Launch(Second, User, Arguments, Exe);
        if (!Second.waitForFinished(30000)) {
            Second.kill();
            Second.waitForFinished();
            return -1;
        }
        return Second.exitStatus() == QProcess::NormalExit ? Second.exitCode() : -1;
    }

    // The program's main window, mapped or not; 0 if it has none (yet).
    qulonglong MainWindowOf(const QProcess &Program, int TimeoutMs = 30000) const
    {
        return WindowOf(Program, QStringLiteral("^TORVEN POSTVANE"), TimeoutMs);
    }

    // The program's window whose title matches Pattern (xdotool's regular expression), mapped or not; 0 if it
    // has none within TimeoutMs.
    qulonglong WindowOf(const QProcess &Program, const QString &Pattern, int TimeoutMs = 30000) const
    {
        qulonglong Window = 0;
        [[maybe_unused]] const bool Found = QTest::qWaitFor(
            [&] {
                Window = Desktop
                             .Run(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                   QString::number(Program.processId()), QStringLiteral("--name"), Pattern})
                             .section(QLatin1Char('\n'), 0, 0)
                             .toULongLong();
                return Window != 0;
            },
            TimeoutMs);
        return Window;
    }

    bool Viewable(qulonglong Window) const
    {
        return Desktop.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(Window)})
            .contains(QStringLiteral("IsViewable"));
    }

    QString Title(qulonglong Window) const
    {
        return Desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(Window)});
    }

    // The program's icon in the tray: its window inside the panel; 0 while there is none.
    qulonglong TrayIcon() const
    {
        const QString Tree = Desktop.Run(QStringLiteral("xwininfo"), {"-id", QString::number(Panel), "-tree"});
        const QRegularExpressionMatch Match =
            QRegularExpression(QStringLiteral("(0x[0-9a-fA-F]+) \"postvane\"")).match(Tree);
        return Match.hasMatch() ? Match.captured(1).toULongLong(nullptr, 16) : 0;
    }

    void ClickTrayIcon(int Button)
    {
        qulonglong Icon = 0;
        QTRY_VERIFY_WITH_TIMEOUT((Icon = TrayIcon()) != 0, 10000);
        Desktop.Run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(Icon),
                     QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("click"), QString::number(Button)});
    }

    // Opens the tray icon's menu and chooses the entry Up steps from its end (1: Quit).
    void ChooseFromTrayMenu(int Up)
    {
        ClickTrayIcon(3);
        QTest::qWait(1000); // the menu opens and takes the keyboard
        for (int Step = 0; Step < Up; ++Step)
            Desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Up")});
        Desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    }

    // The user closes the window with the window manager's close button.
    void CloseWindow(qulonglong Window)
    {
        Desktop.Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(Window)});
    }

    int Calls(const QString &Name) const { return int(Notifications.Entries(Name).size()); }
};
