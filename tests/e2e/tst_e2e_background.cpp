// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program living in the background, as a user runs it: on a display with a window manager and a tray
// (trayer), with a private session bus and the fake notification service on it. Closing the window keeps
// it running when the user wants that; the tray icon, a notification and a second start bring the window
// back; Quit, Ctrl+Q, the session's end and "postvane --quit" still end it, saving the placement;
// "--background" starts it hidden; the installed program writes the autostart entry. Without a tray, the
// window comes back from a notification, a second start or "--preferences".

#include "e2emain.h"
#include "desktopsession.h"
#include "fakedesktopbus.h"
#include "programrun.h"
#include "redpixels.h"
#include "testfiles.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

class TestE2eBackground : public QObject, protected TDesktopSession
{
    Q_OBJECT

    // The placement the window is given, and keeps.
    const QByteArray Placement = "[Placement]\nMaximized=0\nTop=100\nLeft=150\nWidth=900\nHeight=650\n";
    const QRect Bounds = QRect(150, 100, 900, 650);

private slots:
    void initTestCase()
    {
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY(Notifications.Start());
        QVERIFY(Desktop.Start(true));
    }

    void cleanupTestCase()
    {
        StopTray();
        Desktop.Stop();
    }

    void init()
    {
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        Provider().control(QStringLiteral("/clear-log"));
        Notifications.Clear();
        if (!Panel)
            QVERIFY(StartTray());
    }

    void closedWindowComesBack()
    {
        const TUser User = NewUser(Placement + "[Behaviour]\nBackground=1\n");
        // the inbox raises a notification a while after it loads: by then the window is closed
        Provider().control(QStringLiteral("/notify-on-load?title=Ana%20Ruiz&body=Lunch&delay_ms=8000"));
        QProcess Program;
        Launch(Program, User);
        const qulonglong Window = MainWindowOf(Program);
        QVERIFY(Window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Window), Bounds, 10000);

        // closed: the program goes on, the window is unmapped, the placement saved as closing saves it
        QVERIFY(WriteFile(User.Ini(), "[Behaviour]\nBackground=1\n"));
        CloseWindow(Window);
        QTRY_VERIFY_WITH_TIMEOUT(!Viewable(Window), 10000);
        QCOMPARE(ReadFile(User.Ini()), "[Behaviour]\nBackground=1\n\n" + Placement);
        QVERIFY(!Program.waitForFinished(2000));

        // the page's notification still reaches the desktop
        QTRY_COMPARE_WITH_TIMEOUT(Calls(QStringLiteral("Notify")), 1, 30000);
        QCOMPARE(Notifications.LastEntry(QStringLiteral("Notify")).value("summary").toString(),
                 QStringLiteral("Ana Ruiz"));

        // a click on the tray icon brings it back at its placement
        ClickTrayIcon(1);
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Window), Bounds, 10000);

        // the user goes to the calendar, and closes the window again: the notification leads back to the inbox
        Desktop.Run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(Window),
                     QStringLiteral("45"), QStringLiteral("180"), QStringLiteral("click"), QStringLiteral("1")});
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Calendar - Fake"), 10000);
        CloseWindow(Window);
        QTRY_VERIFY_WITH_TIMEOUT(!Viewable(Window), 10000);
        Notifications.InvokeAction(uint(Notifications.LastEntry(QStringLiteral("Notify")).value("id").toInteger()));
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"), 10000);

        // closed once more: a second start brings it back, on the pane it showed, and ends with 0
        CloseWindow(Window);
        QTRY_VERIFY_WITH_TIMEOUT(!Viewable(Window), 10000);
        QCOMPARE(StartAndWait(User), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Window), 10000);
        QCOMPARE(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"));
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Window), Bounds, 10000);

        // Ctrl+Q ends it, whatever the switch says, and saves the placement
        QVERIFY(WriteFile(User.Ini(), "[Behaviour]\nBackground=1\n"));
        Desktop.Run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Window),
                     QStringLiteral("key"), QStringLiteral("ctrl+q")});
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 0);
        QCOMPARE(ReadFile(User.Ini()), "[Behaviour]\nBackground=1\n\n" + Placement);
    }

    void quitWhileHidden_data()
    {
        QTest::addColumn<QString>("how"); // the tray's Quit, the session's end (SIGTERM), or a start with --quit
        QTest::newRow("Quit in the tray's menu") << "tray";
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("postvane --quit") << "--quit";
    }

    void quitWhileHidden()
    {
        QFETCH(QString, how);
        const TUser User = NewUser(Placement + "[Behaviour]\nBackground=1\n");
        QProcess Program;
        Launch(Program, User);
        const qulonglong Window = MainWindowOf(Program);
        QVERIFY(Window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Window), Bounds, 10000);
        CloseWindow(Window);
        QTRY_VERIFY_WITH_TIMEOUT(!Viewable(Window), 10000);
        QVERIFY(WriteFile(User.Ini(), "[Behaviour]\nBackground=1\n"));
        if (how == QLatin1String("SIGTERM")) {
            QCOMPARE(Terminate(Program), 0);
        } else {
            if (how == QLatin1String("tray"))
                ChooseFromTrayMenu(1);
            else
                QCOMPARE(StartAndWait(User, {QStringLiteral("--quit")}), 0);
            QVERIFY(Program.waitForFinished(30000));
            QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(Program.exitCode(), 0);
        }
        QCOMPARE(ReadFile(User.Ini()), "[Behaviour]\nBackground=1\n\n" + Placement);
        if (how == QLatin1String("--quit")) {
            // with no program running, --quit ends with 0 at once and starts nothing
            QCOMPARE(StartAndWait(User, {QStringLiteral("--quit")}), 0);
            QCOMPARE(ReadFile(User.Ini()), "[Behaviour]\nBackground=1\n\n" + Placement);
        }
    }

    // The Preferences dialog as a user drives it, by keys only, on the installed program (which offers to start
    // with the desktop): "--preferences" at the first start shows the window and the dialog, a later one the
    // same dialog; each switch writes its key or the autostart entry, and the tray's items and the dialog follow
    // each other; the colour scheme changes the window's own parts and the dialog at once; a named account's
    // "--preferences" brings that account's window, with the one dialog over it.
    void preferencesByKeys()
    {
        const TUser User = NewUser(Placement);
        const QString Exe = QStringLiteral(POSTVANE_INSTALLED_EXE);
        const QString Entry = QDir(User.Dir).filePath(QStringLiteral("config/autostart/postvane.desktop"));
        const auto Dialogs = [this] {
            const QString Found = Desktop.Run(QStringLiteral("xdotool"),
                                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Preferences$")});
            return Found.isEmpty() ? QStringList() : Found.split(QLatin1Char('\n'));
        };
        const auto Written = [&User](const char *Line) { return ReadFile(User.Ini()).contains(Line); };
        QProcess Program;
        Launch(Program, User, {QStringLiteral("--preferences")}, Exe);
        const qulonglong Window = MainWindowOf(Program);
        QVERIFY(Window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Dialogs().size(), 1, 10000);
        const QString Dialog = Dialogs().first();
        const auto Keys = [&](const QString &Typed) {
            Desktop.Run(QStringLiteral("xdotool"),
                        QStringList{QStringLiteral("windowactivate"), QStringLiteral("--sync"), Dialog,
                                    QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                            Typed.split(QLatin1Char(' ')));
        };

        // the switches, each into [Behaviour] at once
        Keys(QStringLiteral("alt+k"));
        QTRY_VERIFY_WITH_TIMEOUT(Written("Background=1\n"), 10000);
        Keys(QStringLiteral("alt+d"));
        QTRY_VERIFY_WITH_TIMEOUT(Written("DoNotDisturb=1\n"), 10000);
        // the tray's item is checked now: choosing it turns the switch off, and the dialog follows, so that its
        // own key turns it on again
        ChooseFromTrayMenu(3);
        QTRY_VERIFY_WITH_TIMEOUT(Written("DoNotDisturb=0\n"), 10000);
        Keys(QStringLiteral("alt+d"));
        QTRY_VERIFY_WITH_TIMEOUT(Written("DoNotDisturb=1\n"), 10000);
        // starting with the desktop is the autostart entry
        Keys(QStringLiteral("alt+s"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Entry), 10000);
        QVERIFY(ReadFile(Entry).contains(" --background\n"));
        QVERIFY(Written("Autostart=1\n"));
        Keys(QStringLiteral("alt+s"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(Entry), 10000);

        // dark: the side menu and the dialog at once, and the pages at the next start; light again
        const auto Colour = [this](const QString &Of, QPoint At) {
            const QString Shot = QDir::home().filePath(QStringLiteral("preferences-look.png"));
            Desktop.Run(QStringLiteral("import"), {QStringLiteral("-window"), Of, Shot});
            const QImage Picture(Shot);
            return Picture.isNull() ? QColor()
                                    : Picture.pixelColor(At.x() < 0 ? Picture.width() + At.x() : At.x(),
                                                         At.y() < 0 ? Picture.height() + At.y() : At.y());
        };
        const QString Main = QString::number(Window);
        QTRY_COMPARE_WITH_TIMEOUT(Colour(Main, {45, 480}), QColor(Qt::white), 30000); // the signed-in look
        Keys(QStringLiteral("alt+c Down Down"));
        QTRY_VERIFY_WITH_TIMEOUT(Written("[Appearance]\nColorScheme=dark\n"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Colour(Main, {45, 480}), QColor(0x20, 0x21, 0x24), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Colour(Dialog, {4, -4}).lightness() < 100, 10000);
        Keys(QStringLiteral("Up"));
        QTRY_VERIFY_WITH_TIMEOUT(Written("ColorScheme=light\n"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Colour(Main, {45, 480}), QColor(Qt::white), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Colour(Dialog, {4, -4}).lightness() > 180, 10000);

        // resting off
        Keys(QStringLiteral("alt+r"));
        QTRY_VERIFY_WITH_TIMEOUT(Written("[Memory]\nRestHiddenAfter=0\n"), 10000);

        // asked again, the same dialog; asked for an account, that account's window comes, the dialog over it
        QCOMPARE(StartAndWait(User, {QStringLiteral("--preferences")}, Exe), 0);
        QTest::qWait(1000); // a second dialog would be there by now
        QCOMPARE(Dialogs().size(), 1);
        QCOMPARE(StartAndWait(User,
                              {QStringLiteral("--account"), QStringLiteral("notray"), QStringLiteral("--preferences")},
                              Exe),
                 0);
        const qulonglong Named = WindowOf(Program, QStringLiteral("^TORVEN POSTVANE - .* \\[notray\\]$"));
        QVERIFY(Named != 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            Dialogs().size() == 1 &&
                Desktop
                    .Run(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), Dialogs().first(), QStringLiteral("WM_TRANSIENT_FOR")})
                    .contains(QStringLiteral("0x%1").arg(Named, 0, 16)),
            10000);

        QCOMPARE(StartAndWait(User, {QStringLiteral("--quit")}, Exe), 0);
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitCode(), 0);
    }

    void closingEnds_data()
    {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<bool>("tray");
        QTest::newRow("switch off") << QByteArray("[Behaviour]\nBackground=0\n") << true;
        QTest::newRow("no switch") << QByteArray() << true;
        QTest::newRow("switch off, no tray") << QByteArray("[Behaviour]\nBackground=0\n") << false;
    }

    void closingEnds()
    {
        QFETCH(QByteArray, behaviour);
        QFETCH(bool, tray);
        if (!tray)
            StopTray();
        const TUser User = NewUser(Placement + behaviour);
        QProcess Program;
        Launch(Program, User);
        const qulonglong Window = MainWindowOf(Program);
        QVERIFY(Window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"), 30000);
        CloseWindow(Window);
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 0);
    }

    void backgroundStart()
    {
        const TUser User = NewUser(Placement);
        Provider().control(QStringLiteral("/notify-on-load?title=Ana%20Ruiz&body=Lunch"));
        QProcess Program;
        Launch(Program, User, {QStringLiteral("--background")});
        // the tray icon comes, the panes load and the notification reaches the desktop; no window shows
        QTRY_VERIFY_WITH_TIMEOUT(TrayIcon() != 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Calls(QStringLiteral("Notify")), 1, 30000);
        const qulonglong Window = MainWindowOf(Program, 5000);
        QVERIFY(Window == 0 || !Viewable(Window));

        // a second start in the background changes nothing and ends with 0
        QCOMPARE(StartAndWait(User, {QStringLiteral("--background")}), 0);
        QTest::qWait(1000);
        const qulonglong Still = MainWindowOf(Program, 2000);
        QVERIFY(Still == 0 || !Viewable(Still));

        // the tray icon shows it, where it was left
        ClickTrayIcon(1);
        const qulonglong Shown = MainWindowOf(Program);
        QVERIFY(Shown != 0);
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Shown), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Shown), Bounds, 10000);
        QCOMPARE(Terminate(Program), 0);
    }

    // With no tray at all (no tray host on the display): closing with the switch on hides the window and the
    // program goes on, saying so once in a desktop notification; that notification, a second start and
    // "--preferences" each bring the window back; "--quit" ends it.
    void withoutATray()
    {
        StopTray();
        const TUser User = NewUser(Placement + "[Behaviour]\nBackground=1\n");
        QProcess Program;
        Launch(Program, User);
        const qulonglong Window = MainWindowOf(Program);
        QVERIFY(Window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Window), Bounds, 10000);
        const auto Hide = [&] {
            QVERIFY(WriteFile(User.Ini(), "[Behaviour]\nBackground=1\n"));
            CloseWindow(Window);
            QTRY_VERIFY_WITH_TIMEOUT(!Viewable(Window), 10000);
            QCOMPARE(ReadFile(User.Ini()), "[Behaviour]\nBackground=1\n\n" + Placement);
            QCOMPARE(Program.state(), QProcess::Running);
        };

        // closed: hidden, still running, and the desktop told how to get it back
        Hide();
        QVERIFY(!Program.waitForFinished(1000));
        QTRY_COMPARE_WITH_TIMEOUT(Calls(QStringLiteral("Notify")), 1, 10000);
        const QJsonObject Notice = Notifications.LastEntry(QStringLiteral("Notify"));
        QCOMPARE(Notice.value("summary").toString(), QStringLiteral("TORVEN Postvane keeps running"));
        QVERIFY2(Notice.value("body").toString().contains(QStringLiteral("Start TORVEN Postvane again")),
                 qPrintable(Notice.value("body").toString()));

        // its click brings the window back where it was
        Notifications.InvokeAction(uint(Notice.value("id").toInteger()));
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Window), Bounds, 10000);

        // a second start (the launcher) brings it back, and ends with 0
        Hide();
        QCOMPARE(StartAndWait(User), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Window), 10000);
        QCOMPARE(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"));

        // "--preferences" brings it back with the Preferences dialog
        Hide();
        QCOMPARE(StartAndWait(User, {QStringLiteral("--preferences")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Window), 10000);
        QVERIFY(WindowOf(Program, QStringLiteral("^Preferences$")) != 0);

        // hidden once more, the notice is not said again; "--quit" ends the program with 0, saving the placement
        Hide();
        QCOMPARE(StartAndWait(User, {QStringLiteral("--quit")}), 0);
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 0);
        QCOMPARE(ReadFile(User.Ini()), "[Behaviour]\nBackground=1\n\n" + Placement);
        QCOMPARE(Calls(QStringLiteral("Notify")), 1);
    }

    // "--background" with no tray starts hidden, as with one; under do not disturb the desktop is not told,
    // and a second start shows the window.
    void backgroundStartWithoutATray()
    {
        StopTray();
        const TUser User = NewUser(Placement + "[Behaviour]\nDoNotDisturb=1\n");
        QProcess Program;
        Launch(Program, User, {QStringLiteral("--background")});
        // the panes load, hidden
        QTRY_VERIFY_WITH_TIMEOUT(!Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/")).isEmpty(),
                                 30000);
        QTest::qWait(1000); // a notification would have been sent by now
        const qulonglong Hidden = MainWindowOf(Program, 2000);
        QVERIFY(Hidden == 0 || !Viewable(Hidden));
        QCOMPARE(Program.state(), QProcess::Running);
        QCOMPARE(Calls(QStringLiteral("Notify")), 0);
        QCOMPARE(StartAndWait(User), 0);
        const qulonglong Shown = MainWindowOf(Program);
        QVERIFY(Shown != 0);
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Shown), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Shown), Bounds, 10000);
        QCOMPARE(Terminate(Program), 0);
    }

    void doNotDisturb()
    {
        const TUser User = NewUser(Placement + "[Behaviour]\nDoNotDisturb=1\n");
        Provider().control(QStringLiteral("/unread?count=5"));
        Provider().control(QStringLiteral("/notify-on-load?title=Ana%20Ruiz&body=Lunch"));
        QProcess Program;
        Launch(Program, User);
        const qulonglong Window = MainWindowOf(Program);
        QVERIFY(Window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Window), QStringLiteral("TORVEN POSTVANE - Inbox (5) - Fake Mail"), 30000);
        // the count reaches the launcher and the tray icon's badge
        QTRY_VERIFY_WITH_TIMEOUT(Calls(QStringLiteral("Update")) > 0, 10000);
        QCOMPARE(Notifications.LastEntry(QStringLiteral("Update")).value("count").toInteger(), 5);
        const QString Shot = QDir::home().filePath(QStringLiteral("dnd-tray.png"));
        QTRY_VERIFY_WITH_TIMEOUT(RedPixels(Desktop, Panel, Shot) > 40, 10000);
        // the page raised its notification: none reached the desktop
        QTRY_VERIFY_WITH_TIMEOUT(
            !Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/notified")).isEmpty(), 30000);
        QTest::qWait(3000);
        QCOMPARE(Calls(QStringLiteral("Notify")), 0);
        QCOMPARE(Terminate(Program), 0);
    }

    void autostartOnlyInTheInstalledProgram()
    {
        // the build's program: the item third from the end is the background switch
        {
            const TUser User = NewUser(Placement);
            QProcess Program;
            Launch(Program, User);
            QVERIFY(MainWindowOf(Program) != 0);
            ChooseFromTrayMenu(4);
            QTRY_VERIFY_WITH_TIMEOUT(ReadFile(User.Ini()).contains("[Behaviour]\nBackground=1\n"), 10000);
            QVERIFY(!QFileInfo::exists(QDir(User.Dir).filePath(QStringLiteral("config/autostart"))));
            QCOMPARE(Terminate(Program), 0);
        }
        // the installed program: there it is "Start with the desktop"
        const TUser User = NewUser(QByteArray());
        const QString Entry = QDir(User.Dir).filePath(QStringLiteral("config/autostart/postvane.desktop"));
        QProcess Program;
        Launch(Program, User, {}, QStringLiteral(POSTVANE_INSTALLED_EXE));
        QVERIFY(MainWindowOf(Program) != 0);
        ChooseFromTrayMenu(4);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Entry), 10000);
        const QString Text = QString::fromUtf8(ReadFile(Entry));
        QVERIFY2(Text.contains(QStringLiteral("\nExec=") +
                               QFileInfo(QStringLiteral(POSTVANE_INSTALLED_EXE)).canonicalFilePath() +
                               QStringLiteral(" --background\n")),
                 qPrintable(Text));
        QProcess Validator;
        Validator.setProcessChannelMode(QProcess::MergedChannels);
        Validator.start(QStringLiteral("desktop-file-validate"), {Entry});
        QVERIFY(Validator.waitForFinished(20000));
        const QByteArray Said = Validator.readAll();
        QVERIFY2(Validator.exitCode() == 0 && Said.trimmed().isEmpty(), Said.constData());
        // chosen again, the entry goes
        ChooseFromTrayMenu(4);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(Entry), 10000);
        QCOMPARE(Terminate(Program), 0);
    }
};

POSTVANE_E2E_MAIN(TestE2eBackground)
#include "tst_e2e_background.moc"
