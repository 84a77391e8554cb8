// The program as a user starts it: a process on a display of its own, against the fake provider.

#include "e2emain.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>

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

    // Asks the program to end as the session would, and waits for it.
    static int Terminate(QProcess &Program)
    {
        ::kill(static_cast<pid_t>(Program.processId()), SIGTERM);
        if (!Program.waitForFinished(30000)) {
            Program.kill();
            Program.waitForFinished();
            return -1;
        }
        return Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    }

    bool SawSignedInInbox()
    {
        for (const QJsonValue &Request : Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/")))
            if (Request.toObject().value(QStringLiteral("session")).toBool())
                return true;
        return false;
    }

    static QString Artifact(const QString &Name)
    {
        QDir().mkpath(QStringLiteral(POSTVANE_ARTIFACTS));
        return QStringLiteral(POSTVANE_ARTIFACTS "/") + Name;
    }

private slots:
    void initTestCase() { QVERIFY(Display.Start()); }
    void cleanupTestCase() { Display.Stop(); }
    void init()
    {
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/clear-log"));
    }

    void engineThatCannotStartIsReportedAndEndsTheProgram()
    {
        QTemporaryDir WorkDir(QDir::home().filePath(QStringLiteral("missing-XXXXXX")));
        QProcessEnvironment Broken;
        Broken.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"), WorkDir.filePath(QStringLiteral("no/QtWebEngineProcess")));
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
        Launch(Program, WorkDir.path(), {QStringLiteral("-platform"), QStringLiteral("nowhere"), QStringLiteral("--help"),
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
        Display.Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(Window),
                                                QStringLiteral("45"), QStringLiteral("180"), QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(Display.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Calendar - Fake$")) != 0);
        QTest::qWait(1500);
        QVERIFY(Display.Screenshot(Artifact(QStringLiteral("calendar.png"))));
        QCOMPARE(Terminate(Program), 0);
    }
};

POSTVANE_E2E_MAIN(TestProgram)
#include "tst_program.moc"
