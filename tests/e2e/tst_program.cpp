// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a user starts it: a process on a display of its own, against the fake provider.

#include "densitycells.h"
#include "e2emain.h"
#include "testfiles.h"
#include "programrun.h"
#include "redpixels.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QJsonObject>
#include <QTemporaryDir>

#include "pictures/pictures.h"
#include "platform/versionrecord.h"
#include "window/applications.h"

#include <QFile>
#include <QRegularExpression>

#include <csignal>

class TestProgram : public QObject
{
    Q_OBJECT

    TVirtualDisplay Display;
    FakeProvider &Provider() { return FakeProvider::shared(); }

    // Starts the program in WorkDir on the test's display.
    void Launch(QProcess &Program, const QString &WorkDir, const QStringList &Arguments = {},
                const QProcessEnvironment &Extra = {})
    {
        QProcessEnvironment Env = Display.Environment();
        Env.insert(Extra);
        Program.setProcessEnvironment(Env);
        Program.setWorkingDirectory(WorkDir);
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(QStringLiteral(POSTVANE_EXE), Arguments);
        QVERIFY(Program.waitForStarted(10000));
    }

    bool SawSignedInInbox()
    {
        for (const QJsonValue &Request : Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/")))
            if (Request.toObject().value(QStringLiteral("session")).toBool())
                return true;
        return false;
    }

    static QRect OuterBounds(const TVirtualDisplay &On, qulonglong Window) { return On.OuterBounds(Window); }

    // Whether every edge of A lies within Slack pixels of B's.
    static bool Near(const QRect &A, const QRect &B, int Slack)
    {
        return std::abs(A.left() - B.left()) <= Slack && std::abs(A.top() - B.top()) <= Slack &&
            std::abs(A.right() - B.right()) <= Slack && std::abs(A.bottom() - B.bottom()) <= Slack;
    }

    static bool Maximised(const TVirtualDisplay &On, qulonglong Window)
    {
        return On
            .Run(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), QString::number(Window), QStringLiteral("_NET_WM_STATE")})
            .contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
    }

    static QString Artifact(const QString &Name)
    {
        QDir().mkpath(QStringLiteral(POSTVANE_ARTIFACTS));
        return QStringLiteral(POSTVANE_ARTIFACTS "/") + Name;
    }

    // What differs between the side menu's cells on the screen and the cells' pictures for twice the density
    // (densitycells.h); empty when nothing does.
    static QString CellsAtTwiceTheDensity(const TVirtualDisplay &On, qulonglong Window)
    {
        if (!On.Screenshot(Artifact(QStringLiteral("density-2.png"))))
            return QStringLiteral("no screenshot");
        return ::CellsAtTwiceTheDensity(QImage(Artifact(QStringLiteral("density-2.png"))),
                                        On.ClientBounds(Window).topLeft() + QPoint(0, 2 * 30));
    }

private slots:
    void initTestCase() { QVERIFY(Display.Start()); }
    void cleanupTestCase() { Display.Stop(); }
    void init()
    {
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/clear-log"));
    }

    void programCarriesItsVersion()
    {
        const auto Version = ReadVersionRecord(QStringLiteral(POSTVANE_EXE));
        QVERIFY(Version);
        QCOMPARE(*Version, (TFileVersion{0, 1, 1, 0}));
    }

    void windowReopensWhereItWasLeft()
    {
        // A window manager frames the window, so outer and client bounds differ as on a desktop.
        TVirtualDisplay Desktop;
        QVERIFY(Desktop.Start(true));
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("placement-XXXXXX")));
        WorkDir.setAutoRemove(false);
        QVERIFY(QDir(WorkDir.path()).mkpath(QStringLiteral("config/TORVEN Postvane")));
        const QString Ini = WorkDir.filePath(QStringLiteral("config/TORVEN Postvane/pv.ini"));
        const QString Stored = QStringLiteral("[Placement]\nMaximized=0\nTop=100\nLeft=150\nWidth=900\nHeight=650\n");
        QVERIFY(WriteFile(Ini, Stored.toUtf8()));
        QProcessEnvironment Config;
        Config.insert(QStringLiteral("XDG_CONFIG_HOME"), WorkDir.filePath(QStringLiteral("config")));
        const auto Run = [&](const std::function<void(qulonglong)> &WhileOpen) {
            QProcess Program;
            Program.setProcessEnvironment([&] {
                QProcessEnvironment Env = Desktop.Environment();
                Env.insert(Config);
                return Env;
            }());
            Program.setWorkingDirectory(WorkDir.path());
            Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            Program.start(QStringLiteral(POSTVANE_EXE), {});
            QVERIFY(Program.waitForStarted(10000));
            const qulonglong Window = Desktop.WaitForWindow(QStringLiteral("^TORVEN"));
            QVERIFY(Window != 0);
            QTRY_VERIFY_WITH_TIMEOUT(OuterBounds(Desktop, Window).isValid(), 10000); // framed
            // the user acts once the window shows a page
            QVERIFY(Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - ")) == Window);
            WhileOpen(Window);
            QCOMPARE(Terminate(Program), 0);
        };

        // opens at its stored place and outer size, and stores the same again
        Run([&](qulonglong Window) {
            QTRY_COMPARE_WITH_TIMEOUT(OuterBounds(Desktop, Window), QRect(150, 100, 900, 650), 10000);
        });
        QCOMPARE(QString::fromUtf8(ReadFile(Ini)), Stored);

        // maximised by the user: closed maximised, the bounds from before stay
        Run([&](qulonglong Window) {
            Desktop.Run(QStringLiteral("wmctrl"),
                        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(Window), QStringLiteral("-b"),
                         QStringLiteral("add,maximized_vert,maximized_horz")});
            QTRY_VERIFY_WITH_TIMEOUT(Maximised(Desktop, Window), 10000);
        });
        QCOMPARE(QString::fromUtf8(ReadFile(Ini)),
                 QString(Stored).replace(QStringLiteral("Maximized=0"), QStringLiteral("Maximized=1")));

        // reopens maximised, and restores to the stored bounds
        Run([&](qulonglong Window) {
            QTRY_VERIFY_WITH_TIMEOUT(Maximised(Desktop, Window), 10000);
            Desktop.Run(QStringLiteral("wmctrl"),
                        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(Window), QStringLiteral("-b"),
                         QStringLiteral("remove,maximized_vert,maximized_horz")});
            QTRY_COMPARE_WITH_TIMEOUT(OuterBounds(Desktop, Window), QRect(150, 100, 900, 650), 10000);
        });
        QCOMPARE(QString::fromUtf8(ReadFile(Ini)), Stored);
    }

    // At Qt's scale factor 2 the window stands where its stored placement says, in window pixels (twice as many
    // device pixels), stores a move and a new size in the same units, and its side menu shows the cells'
    // pictures drawn for twice the density, each device pixel in its place.
    void sharpAndInPlaceAtTwiceTheDensity()
    {
        TVirtualDisplay Desktop;
        QVERIFY(Desktop.Start(true, QSize(2560, 2048)));
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("density-XXXXXX")));
        WorkDir.setAutoRemove(false);
        QVERIFY(QDir(WorkDir.path()).mkpath(QStringLiteral("config/TORVEN Postvane")));
        const QString Ini = WorkDir.filePath(QStringLiteral("config/TORVEN Postvane/pv.ini"));
        const QString Stored = QStringLiteral("[Placement]\nMaximized=0\nTop=100\nLeft=150\nWidth=900\nHeight=650\n");
        QVERIFY(WriteFile(Ini, Stored.toUtf8()));
        QProcessEnvironment Extra;
        Extra.insert(QStringLiteral("XDG_CONFIG_HOME"), WorkDir.filePath(QStringLiteral("config")));
        Extra.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        const auto Run = [&](const std::function<void(qulonglong, QProcess &)> &WhileOpen) {
            QProcess Program;
            QProcessEnvironment Env = Desktop.Environment();
            Env.insert(Extra);
            Program.setProcessEnvironment(Env);
            Program.setWorkingDirectory(WorkDir.path());
            Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            Program.start(QStringLiteral(POSTVANE_EXE), {});
            QVERIFY(Program.waitForStarted(10000));
            const qulonglong Window = Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Inbox - Fake Mail$"));
            QVERIFY(Window != 0);
            WhileOpen(Window, Program);
            if (Program.state() != QProcess::NotRunning)
                QCOMPARE(Terminate(Program), 0);
            else
                QCOMPARE(Program.exitCode(), 0);
        };

        Run([&](qulonglong Window, QProcess &) {
            // Twice the stored bounds; the window manager's frame, an odd number of device pixels wide on some
            // sides, is known to the program in whole window pixels, which moves an edge by up to one device pixel.
            QTRY_VERIFY_WITH_TIMEOUT(Near(OuterBounds(Desktop, Window), QRect(300, 200, 1800, 1300), 2), 10000);
            // once the menu has painted, every device pixel of each cell's picture is in its place (waited for by
            // the clock: each look takes a screenshot, longer than a QTRY step)
            QString Problem;
            QVERIFY2(
                QTest::qWaitFor([&] { return (Problem = CellsAtTwiceTheDensity(Desktop, Window)).isEmpty(); }, 20000),
                qPrintable(Problem));
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QString::fromUtf8(ReadFile(Ini)), Stored);

        // moved and resized by the user at 200 %: stored in window pixels, half the device pixels
        QRect Moved;
        Run([&](qulonglong Window, QProcess &Program) {
            QTRY_VERIFY_WITH_TIMEOUT(Near(OuterBounds(Desktop, Window), QRect(300, 200, 1800, 1300), 2), 10000);
            Desktop.Run(QStringLiteral("wmctrl"),
                        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(Window), QStringLiteral("-e"),
                         QStringLiteral("0,400,240,1600,1200")});
            // the client's new place and size, in its frame
            QTRY_VERIFY_WITH_TIMEOUT(Near(OuterBounds(Desktop, Window), QRect(400, 240, 1600, 1200), 40), 10000);
            Moved = OuterBounds(Desktop, Window);
            // closed by the user: the request comes after the move on the window system's connection, so the
            // program has seen the move when it stores its placement
            Desktop.Run(QStringLiteral("wmctrl"),
                        {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(Window)});
            QVERIFY(Program.waitForFinished(30000));
            QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        });
        if (QTest::currentTestFailed())
            return;
        const QString Saved = QString::fromUtf8(ReadFile(Ini));
        const auto Key = [&](const char *Name) {
            return QRegularExpression(QStringLiteral("\\n") + QLatin1String(Name) + QStringLiteral("=(-?\\d+)\\n"))
                .match(Saved)
                .captured(1)
                .toInt();
        };
        const QRect StoredBounds(Key("Left"), Key("Top"), Key("Width"), Key("Height"));
        QVERIFY2(Near(QRect(StoredBounds.topLeft() * 2, StoredBounds.size() * 2), Moved, 2), qPrintable(Saved));

        // reopened at 200 %: the same place and size, stored again unchanged
        Run([&](qulonglong Window, QProcess &) {
            QTRY_VERIFY_WITH_TIMEOUT(Near(OuterBounds(Desktop, Window), Moved, 2), 10000);
        });
        QCOMPARE(QString::fromUtf8(ReadFile(Ini)), Saved);
    }

    void closingTheWindowEndsTheProgramWithItsPopups()
    {
        TVirtualDisplay Desktop;
        QVERIFY(Desktop.Start(true));
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("popup-XXXXXX")));
        WorkDir.setAutoRemove(false);
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        Provider().control(QStringLiteral("/inbox-popup?on=1"));
        QProcess Program;
        Program.setProcessEnvironment(Desktop.Environment());
        Program.setWorkingDirectory(WorkDir.path());
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(QStringLiteral(POSTVANE_EXE), {});
        QVERIFY(Program.waitForStarted(10000));
        // The pop-up's title reaches the caption too, as any title of the pane's browsers does: the caption
        // may already show it by the time the window is looked for.
        const qulonglong Window =
            Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - (Inbox|Popup) - Fake Mail$"));
        QVERIFY(Window != 0);
        const qulonglong Popup = Desktop.WaitForWindow(QStringLiteral("^Popup - Fake Mail$"));
        QVERIFY(Popup != 0);
        QVERIFY(Popup != Window);
        // a window of its own: the window manager is not told to keep it above the main window
        QVERIFY(!Desktop
                     .Run(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), QString::number(Popup), QStringLiteral("WM_TRANSIENT_FOR")})
                     .contains(QLatin1String("window id")));

        // the user closes the main window: the program ends, the pop-up with it
        Desktop.Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(Window)});
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 0);
        Desktop.Stop();
    }

    void engineThatCannotStartIsReportedAndEndsTheProgram()
    {
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("missing-XXXXXX")));
        QProcessEnvironment Broken;
        Broken.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"),
                      WorkDir.filePath(QStringLiteral("no/QtWebEngineProcess")));
        QProcess Program;
        Launch(Program, WorkDir.path(), {}, Broken);

        // a message box captioned with the application's title says so; the main window never opens
        const qulonglong Box = Display.WaitForWindow(QStringLiteral("^TORVEN Webvane$"));
        QVERIFY(Box != 0);
        QCOMPARE(Display.WaitForWindow(QStringLiteral("^TORVEN Postvane$"), 500), 0ULL);
        Display.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(Box)});
        Display.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY(Program.waitForFinished(20000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 1);
        QVERIFY(Provider().requestLog().isEmpty());
    }

    void signInSurvivesARestart()
    {
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("restart-XXXXXX")));
        WorkDir.setAutoRemove(false); // goes with the private HOME, after the program has ended

        // First run: the user signs in on the sign-in page.
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        {
            QProcess Program;
            Launch(Program, WorkDir.path());
            QVERIFY(QTest::qWaitFor([this] { return SawSignedInInbox(); }, 30000));
            QVERIFY(Display.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Inbox - Fake Mail$")) != 0);
            QCOMPARE(Terminate(Program), 0);
        }
        const QFileInfo Cache(QDir(WorkDir.path()).filePath(QStringLiteral("cache")));
        QVERIFY(Cache.isDir());
        QCOMPARE(Cache.permissions() & 0x0077, QFile::Permissions());

        // Second run, with arguments the program ignores: the probe meets no challenge, the inbox shows.
        Provider().control(QStringLiteral("/auto-signin?on=0"));
        Provider().control(QStringLiteral("/clear-log"));
        QProcess Program;
        Launch(Program, WorkDir.path(),
               {QStringLiteral("-platform"), QStringLiteral("nowhere"), QStringLiteral("--help"),
                QStringLiteral("https://example.com/")});
        const qulonglong Window = Display.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Inbox - Fake Mail$"));
        QVERIFY(Window != 0);
        const QJsonArray Feed = Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/feed/atom"));
        QCOMPARE(Feed.size(), 1);
        QCOMPARE(Feed.first().toObject().value(QStringLiteral("status")).toInt(), 200);
        QVERIFY(Provider().requestsTo(Provider().hosts().account, QStringLiteral("/ServiceLogin")).isEmpty());

        // what the user sees: the menu beside the fake inbox
        QTest::qWait(1500); // let the page paint
        QVERIFY(Display.Screenshot(Artifact(QStringLiteral("inbox.png"))));
        const QImage Shot(Artifact(QStringLiteral("inbox.png")));
        QVERIFY(!Shot.isNull());

        // the Calendar cell, clicked with the real pointer
        Display.Run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(Window),
                     QStringLiteral("45"), QStringLiteral("180"), QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(Display.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Calendar - Fake$")) != 0);
        QTest::qWait(1500);
        QVERIFY(Display.Screenshot(Artifact(QStringLiteral("calendar.png"))));
        QCOMPARE(Terminate(Program), 0);
    }

    // A user who signs in and closes the window at once is still signed in at the next start. Repeated, since
    // what it guards against went wrong now and then (POSTVANE_QUICK_QUITS sets how often; 3 by default).
    void signInSurvivesAQuickQuit()
    {
        const int Times = qEnvironmentVariableIsSet("POSTVANE_QUICK_QUITS")
            ? qBound(1, qEnvironmentVariableIntValue("POSTVANE_QUICK_QUITS"), 100)
            : 3;
        QProcessEnvironment Logging;
        Logging.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.webenginecontext.info=false\npostvane.engine.shutdown.debug=true"));
        for (int Time = 1; Time <= Times; ++Time) {
            QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("quickquit-XXXXXX")));
            WorkDir.setAutoRemove(false);
            Provider().control(QStringLiteral("/reset"));
            Provider().control(QStringLiteral("/clear-log"));
            Provider().control(QStringLiteral("/auto-signin?on=1"));
            {
                QProcess Program;
                Launch(Program, WorkDir.path(), {}, Logging);
                QVERIFY(QTest::qWaitFor(
                    [this] { return !Provider().requestsTo(Provider().hosts().account, "/signin").isEmpty(); }, 30000));
                QElapsedTimer SinceSignIn;
                SinceSignIn.start();
                // the cookie has come back to the provider: the user is signed in, and quits at once
                QVERIFY(QTest::qWaitFor([this] { return SawSignedInInbox(); }, 2000));
                const qint64 QuitAfter = SinceSignIn.elapsed();
                QVERIFY2(QuitAfter < 2000, qPrintable(QString::number(QuitAfter)));
                QCOMPARE(Terminate(Program), 0);
            }
            Provider().control(QStringLiteral("/auto-signin?on=0"));
            Provider().control(QStringLiteral("/clear-log"));
            QProcess Program;
            Launch(Program, WorkDir.path(), {}, Logging);
            QVERIFY(Display.WaitForWindow(
                        QStringLiteral("^TORVEN POSTVANE - (Inbox - Fake Mail|Sign in - Fake Accounts)$")) != 0);
            QVERIFY2(Provider().requestsTo(Provider().hosts().account, QStringLiteral("/ServiceLogin")).isEmpty(),
                     qPrintable(QStringLiteral("signed out at start %1 of %2").arg(Time).arg(Times)));
            QCOMPARE(Terminate(Program), 0);
        }
    }

    void proxyDialogInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::newRow("Spanish") << "es_ES.UTF-8"
                                 << "^Inicio de sesi.*n en el proxy$";
        QTest::newRow("Catalan") << "ca_ES.UTF-8"
                                 << "^Inici de sessi.* al servidor intermediari$";
        QTest::newRow("English") << "C.UTF-8"
                                 << "^Proxy sign-in$";
    }

    // The program's own dialog, as a user meets it behind a proxy that asks for a password, is in the user's
    // language; answered there, the program goes on to the inbox.
    void proxyDialogInTheUsersLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("language-XXXXXX")));
        WorkDir.setAutoRemove(false);
        QProcess Proxy;
        const QString Ready = WorkDir.filePath(QStringLiteral("proxy.ready"));
        Proxy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Proxy.start(QStringLiteral(POSTVANE_PYTHON3),
                    {FakeProvider::scriptDir() + QStringLiteral("/fakeproxy.py"), QStringLiteral("--to"),
                     QStringLiteral("127.0.0.1:%1").arg(Provider().httpsPort()), QStringLiteral("--user"),
                     QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("s3cret"),
                     QStringLiteral("--log"), WorkDir.filePath(QStringLiteral("proxy.log")), QStringLiteral("--ready"),
                     Ready});
        QVERIFY(Proxy.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Ready), 10000);
        const QString Address = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(ReadFile(Ready).trimmed());

        QProcessEnvironment Env;
        for (const char *Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            Env.insert(QLatin1String(Name), QString());
        Env.insert(QStringLiteral("LANG"), lang);
        Env.insert(QStringLiteral("https_proxy"), Address);
        Env.insert(QStringLiteral("http_proxy"), Address);
        Env.insert(QStringLiteral("no_proxy"), Provider().hosts().web);
        // Every other name is kept from resolving; the proxy is reached by its address.
        Env.insert(
            QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
                .replace(QStringLiteral("MAP * ~NOTFOUND"), QStringLiteral("MAP * ~NOTFOUND,EXCLUDE 127.0.0.1")));
        QProcess Program;
        Launch(Program, WorkDir.path(), {}, Env);

        const qulonglong Dialog = Display.WaitForWindow(title);
        QVERIFY2(
            Dialog != 0,
            qPrintable(Display.Run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                    QStringLiteral("."), QStringLiteral("getwindowname"), QStringLiteral("%@")})));
        // the user types the name and the password into the dialog's fields, the name's first
        Display.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(Dialog)});
        Display.Run(
            QStringLiteral("xdotool"),
            {QStringLiteral("type"), QStringLiteral("--window"), QString::number(Dialog), QStringLiteral("ann")});
        Display.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Tab")});
        Display.Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("s3cret")});
        Display.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY(Display.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - ")) != 0);
        QCOMPARE(Terminate(Program), 0);
        Proxy.kill();
        Proxy.waitForFinished();
    }

    void trayIconShowsTheUnreadCount()
    {
        // A desktop with a tray (trayer, a stand-alone one) and no session bus at all (the tests' own
        // environment names none).
        QVERIFY(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains(QStringLiteral("no-session-bus")));
        TVirtualDisplay Desktop;
        QVERIFY(Desktop.Start());
        QProcess Tray;
        Tray.setProcessEnvironment(Desktop.Environment());
        Tray.setProcessChannelMode(QProcess::MergedChannels);
        Tray.start(QStringLiteral("trayer"),
                   {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "64", "--heighttype",
                    "pixel", "--height", "32", "--transparent", "false", "--tint", "0x303030", "--SetDockType",
                    "true"});
        QVERIFY(Tray.waitForStarted(10000));
        const qulonglong Panel = Desktop.WaitForWindow(QStringLiteral("^panel$"));
        QVERIFY2(
            Panel != 0,
            qPrintable(QStringLiteral("trayer %1: %2").arg(Tray.state()).arg(QString::fromLocal8Bit(Tray.readAll()))));

        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("tray-XXXXXX")));
        WorkDir.setAutoRemove(false);
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        Provider().control(QStringLiteral("/unread?count=7"));
        Provider().control(QStringLiteral("/notify-on-load?title=Ana%20Ruiz&body=Lunch%20at%201%3F"));
        QProcess Program;
        Program.setProcessEnvironment(Desktop.Environment());
        Program.setWorkingDirectory(WorkDir.path());
        const QString Errors = WorkDir.filePath(QStringLiteral("errors.txt"));
        Program.setStandardErrorFile(Errors);
        Program.start(QStringLiteral(POSTVANE_EXE), {});
        QVERIFY(Program.waitForStarted(10000));
        QVERIFY(Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Inbox \\(7\\) - Fake Mail$")) != 0);

        // the icon sits in the tray, red badge and all
        QTRY_VERIFY_WITH_TIMEOUT(Desktop.Run(QStringLiteral("xwininfo"), {"-id", QString::number(Panel), "-tree"})
                                     .contains(QStringLiteral("\"postvane\"")),
                                 10000);
        const QString Shot = Artifact(QStringLiteral("tray.png"));
        QTRY_VERIFY_WITH_TIMEOUT(RedPixels(Desktop, Panel, Shot) > 40, 10000);

        // the inbox raised its notification with no bus to show it on, and nothing was said about it
        QTRY_VERIFY_WITH_TIMEOUT(
            !Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/notified")).isEmpty(), 30000);
        QCOMPARE(Provider()
                     .requestsTo(Provider().hosts().mail, QStringLiteral("/mail/notified"))
                     .first()
                     .toObject()
                     .value(QStringLiteral("path"))
                     .toString(),
                 QStringLiteral("/mail/notified?permission=granted"));
        // a tray icon keeps no program alive: closing the window still ends it
        QCOMPARE(Terminate(Program), 0);
        const QString Said = QString::fromLocal8Bit(ReadFile(Errors));
        QVERIFY2(!Said.contains(QRegularExpression(QStringLiteral("(?i)d-?bus|notif|tray"))), qPrintable(Said));
        Tray.terminate();
        Tray.waitForFinished(5000);
    }
};

POSTVANE_E2E_MAIN(TestProgram)
#include "tst_program.moc"
