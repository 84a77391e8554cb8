// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on Wayland, natively: under a headless weston of the test's own, against the fake provider, with
// a fake notification service on a private session bus.
// What the program says to the compositor is read from the Wayland library's own trace (WAYLAND_DEBUG), so
// the windows, their titles and sizes, and the activations are seen as the compositor gets them. Last, the
// same session forced to X11 (QT_QPA_PLATFORM=xcb, an X display beside the compositor).

#include "densitycells.h"
#include "e2emain.h"
#include "fakedesktopbus.h"
#include "programrun.h"
#include "testfiles.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace {

// A headless weston on a socket in a runtime folder of its own (0700, as a session's is).
class TWeston
{
public:
    explicit TWeston(QString SocketName = QStringLiteral("wayland-postvane")) : Socket(std::move(SocketName)) {}
    ~TWeston() { Stop(); }

    // Empty when it serves; otherwise why not. Options go to weston as they are; Pixels draws the output in
    // memory (the pixman renderer), as a screenshot needs: the headless back-end draws nothing by default.
    QString Start(const QString &RuntimeDir, QStringList Options = {}, bool Pixels = false)
    {
        const QString Weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (Weston.isEmpty())
            return QStringLiteral("weston is not installed");
        // weston 12 and later name their back-ends; earlier ones take the module's file name
        QProcess Version;
        Version.start(Weston, {QStringLiteral("--version")});
        Version.waitForFinished(10000);
        Major = QRegularExpression(QStringLiteral("(\\d+)\\."))
                    .match(QString::fromLatin1(Version.readAllStandardOutput()))
                    .captured(1)
                    .toInt();
        const QString Backend = Major >= 12 ? QStringLiteral("headless") : QStringLiteral("headless-backend.so");
        if (Pixels)
            Options << (Major >= 12 ? QStringLiteral("--renderer=pixman") : QStringLiteral("--use-pixman"));
        Runtime = RuntimeDir;
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime);
        Env.remove(QStringLiteral("DISPLAY"));
        Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        FProcess.setProcessEnvironment(Env);
        FProcess.setStandardOutputFile(QProcess::nullDevice());
        FProcess.setStandardErrorFile(QDir(Runtime).filePath(QStringLiteral("weston.log")));
        FProcess.start(Weston,
                       QStringList{QStringLiteral("--backend=") + Backend, QStringLiteral("--socket=") + Socket,
                                   QStringLiteral("--width=1280"), QStringLiteral("--height=1024"),
                                   QStringLiteral("--idle-time=0")} +
                           Options);
        if (!FProcess.waitForStarted(10000))
            return QStringLiteral("weston does not start");
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(QDir(Runtime).filePath(Socket)); }, 20000))
            return QStringLiteral("weston does not serve: ") +
                QString::fromUtf8(ReadFile(QDir(Runtime).filePath(QStringLiteral("weston.log"))));
        return QString();
    }

    void Stop()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.terminate();
            if (!FProcess.waitForFinished(5000))
                FProcess.kill();
            FProcess.waitForFinished(1000);
        }
    }

    // A program's environment on this compositor, with the toolkit's Wayland platform and no X display.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime);
        Env.insert(QStringLiteral("WAYLAND_DISPLAY"), Socket);
        Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        Env.remove(QStringLiteral("DISPLAY"));
        return Env;
    }

    QString Runtime;
    const QString Socket;
    int Major = 0; // weston's version

private:
    QProcess FProcess;
};

// One run of the program: its standard error (the trace and the logging) and its benchmark log in files.
struct TRun
{
    QProcess Program;
    QString Trace;
    QString LoadLog;

    QString Text() const { return QString::fromUtf8(ReadFile(Trace)); }
    // The load ends of the benchmark's log: pane, status and address, in order.
    QStringList LoadEnds() const
    {
        QStringList Ends;
        for (const QString &Line : QString::fromUtf8(ReadFile(LoadLog)).split(QLatin1Char('\n')))
            if (Line.section(QLatin1Char(' '), 1, 1) == QLatin1String("load-end"))
                Ends << Line.section(QLatin1Char(' '), 2);
        return Ends;
    }
};

// The titles the program gave its top-level windows, in the trace's order.
QStringList ToplevelTitles(const QString &Trace)
{
    QStringList Titles;
    static const QRegularExpression SetTitle(QStringLiteral("-> xdg_toplevel[@#]\\d+\\.set_title\\(\"([^\"]*)\"\\)"));
    for (auto It = SetTitle.globalMatch(Trace); It.hasNext();)
        Titles << It.next().captured(1);
    return Titles;
}

// The last size the program gave the compositor for the bounds of the window of Surface (an xdg_surface of the
// trace; newer versions of the Wayland library write "#" where older ones write "@").
std::optional<QSize> LastWindowGeometry(const QString &Trace, const QString &Surface)
{
    const QRegularExpression Geometry(QRegularExpression::escape(Surface) +
                                      QStringLiteral("\\.set_window_geometry\\(-?\\d+, -?\\d+, (\\d+), (\\d+)\\)"));
    std::optional<QSize> Last;
    for (auto It = Geometry.globalMatch(Trace); It.hasNext();) {
        const auto Match = It.next();
        Last = QSize(Match.captured(1).toInt(), Match.captured(2).toInt());
    }
    return Last;
}

// The xdg_surface of the first top-level the program made: its main window.
QString MainSurface(const QString &Trace)
{
    return QRegularExpression(QStringLiteral("-> (xdg_surface[@#]\\d+)\\.get_toplevel\\(")).match(Trace).captured(1);
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

    TPrivateBus Bus;
    TFakeDesktop Notifications;
    QTemporaryDir Runtime;
    TWeston Weston;
    QString WorkDir;
    QString Ini;

    FakeProvider &Provider() { return FakeProvider::shared(); }

    // An X display beside the compositor, as a Wayland session has XWayland, with QT_QPA_PLATFORM=xcb.
    const TVirtualDisplay *ForcedX11 = nullptr;

    QProcessEnvironment Environment(const QString &Token) const
    {
        QProcessEnvironment Env = Weston.Environment();
        if (ForcedX11) {
            Env.insert(QStringLiteral("DISPLAY"), ForcedX11->Name);
            Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        }
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(WorkDir).filePath(QStringLiteral("config")));
        Env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        Env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("postvane.activation.info=true"));
        Env.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        if (Token.isEmpty())
            Env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        else
            Env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), Token);
        return Env;
    }

    void Start(TRun &Run, const QString &Name, const QString &Token)
    {
        Run.Trace = QDir(WorkDir).filePath(Name + QStringLiteral(".trace"));
        Run.LoadLog = QDir(WorkDir).filePath(Name + QStringLiteral(".loads"));
        QProcessEnvironment Env = Environment(Token);
        Env.insert(QStringLiteral("POSTVANE_BENCH_LOG"), Run.LoadLog);
        Run.Program.setProcessEnvironment(Env);
        Run.Program.setWorkingDirectory(WorkDir);
        Run.Program.setStandardOutputFile(QProcess::nullDevice());
        Run.Program.setStandardErrorFile(Run.Trace);
        Run.Program.start(QStringLiteral(POSTVANE_EXE), {});
        QVERIFY(Run.Program.waitForStarted(10000));
    }

    // A later start with Arguments and Token: it hands over and ends with 0.
    void HandOver(const QStringList &Arguments, const QString &Token)
    {
        QProcess Later;
        Later.setProcessEnvironment(Environment(Token));
        Later.setWorkingDirectory(WorkDir);
        Later.setStandardOutputFile(QProcess::nullDevice());
        Later.setStandardErrorFile(QDir(WorkDir).filePath(QStringLiteral("later.trace")));
        Later.start(QStringLiteral(POSTVANE_EXE), Arguments);
        QVERIFY(Later.waitForFinished(60000));
        QCOMPARE(Later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Later.exitCode(), 0);
    }

    // Waits until the four panes have loaded their applications (the signed-in look), each answered 200.
    void WaitForSignedInLook(const TRun &Run)
    {
        const auto Loaded = [&] {
            QSet<QString> Panes;
            for (const QString &End : Run.LoadEnds()) {
                const QStringList Parts = End.split(QLatin1Char(' '));
                const QString Address = Parts.value(2);
                // not the sign-in pages, nor the probe's feed
                const bool Application = !Address.contains(QLatin1String("feed")) &&
                    !Address.contains(QLatin1String("signin"), Qt::CaseInsensitive) &&
                    !Address.contains(QLatin1String("ServiceLogin"));
                if (Parts.value(1) == QLatin1String("200") && Application)
                    Panes << Parts.value(0);
            }
            return Panes ==
                QSet<QString>{QStringLiteral("crm1"), QStringLiteral("crm2"), QStringLiteral("crm3"),
                              QStringLiteral("crm4")};
        };
        QTRY_VERIFY2_WITH_TIMEOUT(Loaded(), qPrintable(Run.LoadEnds().join(QLatin1Char('\n'))), 90000);
    }

private slots:
    void initTestCase()
    {
        const QString Plugin = QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath))
                                   .filePath(QStringLiteral("platforms/libqwayland-generic.so"));
        if (!QFileInfo::exists(Plugin))
            QSKIP("the toolkit's Wayland platform (qt6-wayland) is not installed");
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY(Notifications.Start());
        QVERIFY(Runtime.isValid());
        QVERIFY(QFile::setPermissions(Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (const QString Problem = Weston.Start(Runtime.path()); !Problem.isEmpty()) {
            if (!QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
                QFAIL(qPrintable(Problem));
            QSKIP(qPrintable(Problem));
        }
        QTemporaryDir Work(QDir::home().filePath(QStringLiteral("wayland-XXXXXX")));
        Work.setAutoRemove(false);
        WorkDir = Work.path();
        QVERIFY(QDir(WorkDir).mkpath(QStringLiteral("config/TORVEN Postvane")));
        Ini = QDir(WorkDir).filePath(QStringLiteral("config/TORVEN Postvane/pv.ini"));
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/auto-signin?on=1"));
    }

    void cleanupTestCase() { Weston.Stop(); }

    // One run ended by SIGTERM: natively on Wayland, signed in, its panes and a pop-up shown, a later start's
    // token and a dialog; the stored position kept as written, a size that did not fit the screen fitted.
    void runsNativelyAndKeepsThePosition()
    {
        // the position as a hand would write it, which the program would never write so
        const QByteArray Position = "Top=0100\nLeft=$96\n";
        QVERIFY(WriteFile(Ini, "[Placement]\nMaximized=0\n" + Position + "Width=5000\nHeight=650\n"));
        Provider().control(QStringLiteral("/inbox-popup?on=1"));
        Provider().control(QStringLiteral("/notify-on-load?title=Ana%20Ruiz&body=Lunch"));
        TRun Run;
        Start(Run, QStringLiteral("first"), QStringLiteral("first-start"));
        WaitForSignedInLook(Run);

        // native: the toolkit's Wayland platform, with no X display to fall back on; the start's own token
        // goes with the window's first showing
        QVERIFY2(Run.Text().contains(QLatin1String("raise on wayland with activation token \"first-start\"")),
                 qPrintable(Run.Text().right(2000)));
        QVERIFY(!Run.Program.processEnvironment().contains(QStringLiteral("DISPLAY")));
        // the main window and the pop-up, each a top-level of its own
        QTRY_VERIFY_WITH_TIMEOUT(ToplevelTitles(Run.Text()).contains(QStringLiteral("Popup - Fake Mail")), 30000);
        QVERIFY(ToplevelTitles(Run.Text()).filter(QRegularExpression(QStringLiteral("^TORVEN POSTVANE - "))).size() >=
                1);
        const QString Surface = MainSurface(Run.Text());
        QVERIFY(!Surface.isEmpty());

        // a click on the inbox's notification raises the window with the service's token for the click
        QTRY_VERIFY_WITH_TIMEOUT(!Notifications.Entries(QStringLiteral("Notify")).isEmpty(), 30000);
        Notifications.InvokeAction(uint(Notifications.LastEntry(QStringLiteral("Notify")).value("id").toInteger()),
                                   QStringLiteral("default"), QStringLiteral("notification-click"));
        QTRY_VERIFY_WITH_TIMEOUT(
            Run.Text().contains(QLatin1String("raise on wayland with activation token \"notification-click\"")), 30000);

        // a later start hands over its token and ends; the running program uses it for that raise, with
        // the dialog asked for
        HandOver({QStringLiteral("--preferences")}, QStringLiteral("later-start"));
        QTRY_VERIFY_WITH_TIMEOUT(
            Run.Text().contains(QLatin1String("raise on wayland with activation token \"later-start\"")), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(ToplevelTitles(Run.Text()).contains(QStringLiteral("Preferences")), 30000);
        if (Run.Text().contains(QLatin1String("\"xdg_activation_v1\""))) {
            // the compositor activates on tokens: the window is activated with the later start's
            QTRY_VERIFY_WITH_TIMEOUT(
                QRegularExpression(QStringLiteral("xdg_activation_v1[@#]\\d+\\.activate\\(\"later-start\""))
                    .match(Run.Text())
                    .hasMatch(),
                30000);
        } else {
            qInfo("this compositor has no xdg-activation: the token is handed on, and not used");
        }

        // the width that does not fit is fitted to the screen
        const std::optional<QSize> Shown = LastWindowGeometry(Run.Text(), Surface);
        QVERIFY(Shown);
        QCOMPARE(Shown->height(), 650);
        QVERIFY2(Shown->width() <= 1280, qPrintable(QString::number(Shown->width())));
        QCOMPARE(Terminate(Run.Program), 0);
        QCOMPARE(ReadFile(Ini),
                 "[Placement]\nMaximized=0\n" + Position + "Width=" + QByteArray::number(Shown->width()) +
                     "\nHeight=650\n");
    }

    // A restart applies the stored size; closed (as by the tray's Quit), the position stays as written.
    void restartAppliesTheStoredSize()
    {
        const QByteArray Placement = "[Placement]\nMaximized=0\nTop=0100\nLeft=$96\nWidth=900\nHeight=600\n";
        QVERIFY(WriteFile(Ini, Placement));
        Provider().control(QStringLiteral("/inbox-popup?on=0"));
        Provider().control(QStringLiteral("/notify-on-load"));
        TRun Run;
        Start(Run, QStringLiteral("second"), QString());
        WaitForSignedInLook(Run);
        const QString Surface = MainSurface(Run.Text());
        QVERIFY(!Surface.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(LastWindowGeometry(Run.Text(), Surface).value_or(QSize()), QSize(900, 600), 30000);
        HandOver({QStringLiteral("--quit")}, QString());
        QVERIFY(Run.Program.waitForFinished(30000));
        QCOMPARE(Run.Program.exitCode(), 0);
        QCOMPARE(ReadFile(Ini), Placement);
    }

    // On an output of scale 2 the program draws at twice the density by itself (no scale factor given): the side
    // menu's cells on the screen are the cells' pictures for twice the density, each device pixel in its place.
    void sharpAtTwiceTheDensity()
    {
        const QString Shooter = QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter"));
        // part of Debian's weston package, which the tests' set-up installs
        QVERIFY2(!Shooter.isEmpty(), "weston-screenshooter is not installed");
        QTemporaryDir DenseRuntime;
        QVERIFY(DenseRuntime.isValid());
        QVERIFY(QFile::setPermissions(DenseRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        TWeston Dense(QStringLiteral("wayland-postvane-2x"));
        // --debug lets the screenshooter in
        const QString Problem =
            Dense.Start(DenseRuntime.path(), {QStringLiteral("--scale=2"), QStringLiteral("--debug")}, true);
        QVERIFY2(Problem.isEmpty(), qPrintable(Problem));

        QTemporaryDir Config(QDir::home().filePath(QStringLiteral("wayland-2x-XXXXXX")));
        QVERIFY(Config.isValid());
        TRun Run;
        Run.Trace = Config.filePath(QStringLiteral("dense.trace"));
        Run.LoadLog = Config.filePath(QStringLiteral("dense.loads"));
        QProcessEnvironment Env = Dense.Environment();
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Config.path());
        Env.insert(QStringLiteral("POSTVANE_BENCH_LOG"), Run.LoadLog);
        Env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        Run.Program.setProcessEnvironment(Env);
        Run.Program.setWorkingDirectory(Config.path());
        Run.Program.setStandardOutputFile(QProcess::nullDevice());
        Run.Program.setStandardErrorFile(Run.Trace);
        Run.Program.start(QStringLiteral(POSTVANE_EXE), {});
        QVERIFY(Run.Program.waitForStarted(10000));
        WaitForSignedInLook(Run);

        const auto Cells = [&] {
            QTemporaryDir Shots;
            QProcess Shot;
            QProcessEnvironment ShotEnv = Dense.Environment();
            ShotEnv.remove(QStringLiteral("QT_QPA_PLATFORM"));
            Shot.setProcessEnvironment(ShotEnv);
            Shot.setWorkingDirectory(Shots.path());
            Shot.start(Shooter, {});
            if (!Shot.waitForFinished(20000) || Shot.exitCode() != 0)
                return QStringLiteral("weston-screenshooter failed: ") +
                    QString::fromLocal8Bit(Shot.readAllStandardError());
            const QStringList Taken = QDir(Shots.path()).entryList({QStringLiteral("*.png")});
            if (Taken.isEmpty())
                return QStringLiteral("no screenshot");
            const QImage Picture(QDir(Shots.path()).filePath(Taken.first()));
            if (Picture.size() != QSize(2560, 2048))
                return QStringLiteral("a screenshot of %1 x %2").arg(Picture.width()).arg(Picture.height());
            QDir().mkpath(QStringLiteral(POSTVANE_ARTIFACTS));
            Picture.save(QStringLiteral(POSTVANE_ARTIFACTS "/density-2-wayland.png"));
            // wherever the shell put the window
            const std::optional<QPoint> Menu = FindSideMenuAtTwiceTheDensity(Picture);
            if (!Menu)
                return QStringLiteral("the mail cell's picture for twice the density is nowhere on the screen");
            return CellsAtTwiceTheDensity(Picture, *Menu);
        };
        QString Differs;
        QVERIFY2(QTest::qWaitFor([&] { return (Differs = Cells()).isEmpty(); }, 20000), qPrintable(Differs));
        QCOMPARE(Terminate(Run.Program), 0);
    }

    // QT_QPA_PLATFORM=xcb in the Wayland session: X11, where the position kept meanwhile is applied again
    // and written as the program writes it.
    void xcbStillForcesX11()
    {
        TVirtualDisplay X11;
        QVERIFY(X11.Start());
        ForcedX11 = &X11;
        const auto Back = qScopeGuard([this] { ForcedX11 = nullptr; });
        QVERIFY(WriteFile(Ini, "[Placement]\nMaximized=0\nTop=0100\nLeft=$96\nWidth=900\nHeight=600\n"));
        TRun Run;
        Start(Run, QStringLiteral("x11"), QStringLiteral("x11-start"));
        WaitForSignedInLook(Run);
        QVERIFY2(Run.Text().contains(QLatin1String("raise on xcb with activation token \"x11-start\"")),
                 qPrintable(Run.Text().right(2000)));
        QVERIFY(ToplevelTitles(Run.Text()).isEmpty()); // nothing said to the compositor
        HandOver({QStringLiteral("--quit")}, QString());
        QVERIFY(Run.Program.waitForFinished(30000));
        QCOMPARE(Run.Program.exitCode(), 0);
        QCOMPARE(ReadFile(Ini), "[Placement]\nMaximized=0\nTop=100\nLeft=150\nWidth=900\nHeight=600\n");
    }
};

POSTVANE_E2E_MAIN(TestWayland)
#include "tst_e2e_wayland.moc"
