// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program started more than once, as a desktop starts it: one program per profile, the window
// brought forward, mailto: addresses handed over, a crashed program replaced; and the installed program's
// own folders.

#include "e2emain.h"
#include "programrun.h"
#include "virtualdisplay.h"

#include "app/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// Runs the real program as separate processes on a virtual display and judges it from outside: its
// windows through X tools, the addresses it composes to through the fake provider's log, its end
// through the exit code. A test makes a fresh working folder, starts a first program with Launch()
// or Open(), then makes further starts with StartAndWait() or checks a refused one with
// SaysWhyAndEnds(). Starts meet when they share a working folder or, for the installed program,
// XDG_DATA_HOME. The display and the other program's window last for the whole run, while init()
// resets the provider before each test. A failed check inside a helper leaves only the helper, so
// a test that goes on has to look at the result itself.
class TestInstance : public QObject
{
    Q_OBJECT

    // A desktop: a window manager that activates windows, and another program's window to hold the focus.
    TVirtualDisplay Desktop;
    // Its window takes the focus before a second start. Without it the first program's window
    // could be active already, and "brought forward" would prove nothing.
    QProcess Other;
    qulonglong OtherWindow = 0;

    FakeProvider &Provider() { return FakeProvider::shared(); }

    static QString Escaped(const QString &Mailto) { return QString::fromLatin1(QUrl::toPercentEncoding(Mailto)); }

    // A fresh working folder under the test's private HOME (removed with it, after the programs ended).
    static QString NewWorkDir()
    {
        QTemporaryDir Dir(QDir::home().filePath(QStringLiteral("instance-XXXXXX")));
        // Dir is destroyed on return and would otherwise take the folder with it.
        Dir.setAutoRemove(false);
        return Dir.path();
    }

    // Returns once the process has started, not once it has a window; Open() adds that wait.
    // Several programs can therefore be launched quickly one after the other.
    void Launch(QProcess &Program, const QString &Exe, const QString &WorkDir, const QStringList &Arguments = {},
                const QProcessEnvironment &Extra = {})
    {
        QProcessEnvironment Env = Desktop.Environment();
        // Extra goes in last, so its values win over the display's environment.
        Env.insert(Extra);
        Program.setProcessEnvironment(Env);
        Program.setWorkingDirectory(WorkDir);
        // The program's error output shows up among the test's own, while its standard output
        // stays with the QProcess.
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(Exe, Arguments);
        QVERIFY(Program.waitForStarted(10000));
    }

    // Starts the program and waits until its window shows a page; the window's id.
    qulonglong Open(QProcess &Program, const QString &WorkDir, const QString &Exe = QStringLiteral(POSTVANE_EXE),
                    const QProcessEnvironment &Extra = {})
    {
        Launch(Program, Exe, WorkDir, {}, Extra);
        return WindowOf(Program);
    }

    // Polls until the process has a visible window with a page title after the program's name, and
    // returns 0 if none comes within 30 seconds.
    qulonglong WindowOf(const QProcess &Program) const
    {
        qulonglong Window = 0;
        [[maybe_unused]] const bool Found = QTest::qWaitFor(
            [&] {
                // With --all a window has to match both the process id and the name; xdotool would
                // otherwise accept either. Only the first id is taken, and empty output converts
                // to 0, which means "not yet".
                Window = Desktop
                             .Run(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(Program.processId()),
                                   QStringLiteral("--name"), QStringLiteral("^TORVEN POSTVANE - ")})
                             .section(QLatin1Char('\n'), 0, 0)
                             .toULongLong();
                return Window != 0;
            },
            30000);
        return Window;
    }

    // The program's windows on the display.
    int ProgramWindows() const
    {
        // Not limited to one process: it counts matching windows of all programs on the display,
        // so a second main window shows up whoever opened it.
        const QString Found = Desktop.Run(QStringLiteral("xdotool"),
                                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), QStringLiteral("^TORVEN POSTVANE")});
        // Splitting an empty string gives one empty item, which would count as a window, so that
        // case is handled first. The count also relies on Run() returning no trailing line break.
        return Found.isEmpty() ? 0 : int(Found.split(QLatin1Char('\n')).size());
    }

    qulonglong ActiveWindow() const
    {
        const QString Active =
            Desktop.Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
        // xprop prints the id in hexadecimal, xdotool in decimal; as numbers they compare equal.
        // Without a match the captured text is empty and the result is 0.
        return QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).match(Active).captured().toULongLong(nullptr, 16);
    }

    // A minimised window still exists but is not mapped, so xwininfo does not report it as
    // viewable.
    bool Viewable(qulonglong Window) const
    {
        return Desktop.Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(Window)})
            .contains(QStringLiteral("IsViewable"));
    }

    // Another program's window takes the focus.
    void FocusOther()
    {
        Desktop.Run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(OtherWindow)});
        // Asks the window manager's own record of the active window, the same source the tests use
        // later to see the focus come back.
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), OtherWindow, 10000);
    }

    // A start that should hand over and end: its exit code, or -1 when it did not end by itself in time.
    int StartAndWait(const QString &WorkDir, const QStringList &Arguments = {},
                     const QString &Exe = QStringLiteral(POSTVANE_EXE), const QProcessEnvironment &Extra = {})
    {
        QProcess Second;
        Launch(Second, Exe, WorkDir, Arguments, Extra);
        if (!Second.waitForFinished(30000)) {
            // Ends a start that hangs, so that it cannot disturb the display or the profile after
            // this call.
            Second.kill();
            Second.waitForFinished();
            return -1;
        }
        // A crash gives -1 too, since an exit code means something only after a normal exit.
        return Second.exitStatus() == QProcess::NormalExit ? Second.exitCode() : -1;
    }

    // A start that cannot run says why in a message box captioned with the application's title, and opens no
    // main window; the user takes the box with Enter, and the start ends with exit code 1.
    void SaysWhyAndEnds(QProcess &Program, int TimeoutMs = 30000)
    {
        const qulonglong Box = Desktop.WaitForWindow(QStringLiteral("^TORVEN Webvane$"), TimeoutMs);
        // Leaves the helper at once when no box appears. Callers with further checks ask
        // currentTestFailed() before they go on.
        QVERIFY(Box != 0);
        QCOMPARE(ProgramWindows(), 0);
        // The key press goes to the active window, so the box has to be activated first.
        Desktop.Run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Box)});
        Desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY(Program.waitForFinished(20000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 1);
    }

    // The compose requests the provider has seen: the escaped mailto: address of each.
    QStringList ComposeRequests()
    {
        // Keeps the order of the log and any duplicates, so an address composed twice shows up
        // twice. "/mail/?extsrc=mailto&url=mailto%3Ax" yields "mailto%3Ax"; other mail requests,
        // such as a plain inbox load, are passed over.
        QStringList Addresses;
        for (const QJsonValue &Request : Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/"))) {
            const QString Path = Request.toObject().value(QStringLiteral("path")).toString();
            const QString Prefix = QStringLiteral("/mail/?extsrc=mailto&url=");
            if (Path.startsWith(Prefix))
                Addresses << Path.mid(Prefix.size());
        }
        return Addresses;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Desktop.Start(true));
        Other.setProcessEnvironment(Desktop.Environment());
        // The -name option sets the window's instance name, which the --classname search below
        // looks for.
        Other.start(
            QStringLiteral("xmessage"),
            {QStringLiteral("-name"), QStringLiteral("postvane-test-other"), QStringLiteral("another program")});
        QVERIFY(Other.waitForStarted(5000));
        [[maybe_unused]] const bool Found = QTest::qWaitFor(
            [this] {
                OtherWindow = Desktop
                                  .Run(QStringLiteral("xdotool"),
                                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--classname"), QStringLiteral("postvane-test-other")})
                                  .section(QLatin1Char('\n'), 0, 0)
                                  .toULongLong();
                return OtherWindow != 0;
            },
            10000);
        QVERIFY(OtherWindow != 0);
    }
    void cleanupTestCase()
    {
        // The other program is ended before the display it draws on is stopped.
        Other.kill();
        Other.waitForFinished();
        Desktop.Stop();
    }
    void init()
    {
        Provider().control(QStringLiteral("/reset"));
        // Switched on after the reset, so it holds whatever the reset does to it. The log is
        // cleared last, so that a test sees only its own requests.
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        Provider().control(QStringLiteral("/clear-log"));
    }

    void secondStartBringsTheFirstForward_data()
    {
        QTest::addColumn<QStringList>("arguments"); // of the second start
        QTest::addColumn<bool>("minimised");        // the first program's window, when the second starts
        QTest::addColumn<QStringList>("composed");  // the mailto: addresses the provider is asked to compose to
        // The escaped ampersand in "x%26y" has to arrive as "x%2526y". Decoded on the way, it
        // would split the body into a further field.
        const QString Mailto = QStringLiteral("mailto:a.b@example.com?subject=Hi%20there&body=x%26y");
        QTest::newRow("no argument") << QStringList{} << false << QStringList{};
        QTest::newRow("minimised window") << QStringList{} << true << QStringList{};
        QTest::newRow("mailto: address") << QStringList{Mailto} << false << QStringList{Escaped(Mailto)};
        QTest::newRow("mailto: address, minimised window")
            << QStringList{Mailto} << true << QStringList{Escaped(Mailto)};
        // "%zz" is not a valid escape. The start still has to bring the window forward and end
        // with 0, but nothing may be composed.
        QTest::newRow("malformed mailto: address")
            << QStringList{QStringLiteral("mailto:a%zz@example.com")} << false << QStringList{};
        // The address is the valid one from above, yet with --help ahead of it nothing is
        // composed.
        QTest::newRow("arguments that are ignored")
            << QStringList{QStringLiteral("--help"), Mailto} << false << QStringList{};
    }

    // Each row has to end the same way: the second start exits with 0, the first window is active
    // and visible, and there is still one main window.
    void secondStartBringsTheFirstForward()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, minimised);
        QFETCH(QStringList, composed);
        const QString WorkDir = NewWorkDir();
        QProcess First;
        const qulonglong Window = Open(First, WorkDir);
        QVERIFY(Window != 0);
        FocusOther();
        if (minimised) {
            Desktop.Run(QStringLiteral("xdotool"),
                        {QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(Window)});
            // Makes sure the window has really gone, or the later Viewable() check would pass
            // without the program having restored it.
            QTRY_VERIFY_WITH_TIMEOUT(!Viewable(Window), 10000);
        }
        // Leaves out what the first program loaded while it opened, so the log covers the second
        // start alone.
        Provider().control(QStringLiteral("/clear-log"));

        QElapsedTimer Took;
        Took.start();
        QCOMPARE(StartAndWait(WorkDir, arguments), 0);
        qInfo("the second start ended after %lld ms", Took.elapsed());
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Window, 10000);
        QVERIFY(Viewable(Window));
        QCOMPARE(ProgramWindows(), 1);
        if (composed.isEmpty()) {
            QTest::qWait(1500); // what would have been asked for has been asked for by now
            QCOMPARE(ComposeRequests(), QStringList{});
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(ComposeRequests(), composed, 20000);
            // The same window id shows that the compose view opened in the first program's window
            // and not in a new one.
            QVERIFY(Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Compose - Fake Mail$")) == Window);
        }
        QCOMPARE(First.state(), QProcess::Running);
        QCOMPARE(Terminate(First), 0);
    }

    void mailtoAtTheFirstStart()
    {
        const QString Mailto = QStringLiteral("mailto:someone@example.com?cc=x%40y.org");
        QProcess Program;
        Launch(Program, QStringLiteral(POSTVANE_EXE), NewWorkDir(), {Mailto});
        // signed out: the mail pane signs in first, and the compose view follows the sign-in, once
        QVERIFY(Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Compose - Fake Mail$")) != 0);
        // One entry exactly: the address must be neither lost in the sign-in nor asked for again
        // after it.
        QCOMPARE(ComposeRequests(), QStringList(1, Escaped(Mailto)));
        // Each compose request has to carry the session, which shows that none was sent before the
        // sign-in was complete.
        for (const QJsonValue &Request : Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/")))
            if (Request.toObject().value(QStringLiteral("path")).toString().contains(QStringLiteral("extsrc=mailto")))
                QVERIFY(Request.toObject().value(QStringLiteral("session")).toBool());
        QCOMPARE(Terminate(Program), 0);
    }

    void programsOnDifferentFoldersDoNotMeet()
    {
        QProcess One, Two;
        QVERIFY(Open(One, NewWorkDir()) != 0);
        QVERIFY(Open(Two, NewWorkDir()) != 0);
        // Both programs run at this point, and the count covers the whole display.
        QCOMPARE(ProgramWindows(), 2);
        QCOMPARE(Terminate(Two), 0);
        QCOMPARE(Terminate(One), 0);
    }

    // SIGKILL cannot be caught, so the first program gets no chance to remove its lock and socket.
    // The next start has to take over from these leftovers and then work as a first start does.
    void crashedProgramIsReplaced()
    {
        const QString WorkDir = NewWorkDir();
        // Used only for the paths: it is never claimed here, so it does not compete with the
        // programs. It has to be given the cache folder the program itself uses under its working
        // folder.
        const TSingleInstance Names(QDir(WorkDir).filePath(QStringLiteral("cache")));
        QProcess First;
        QVERIFY(Open(First, WorkDir) != 0);
        QVERIFY(QFileInfo::exists(Names.SocketPath()));
        ::kill(static_cast<pid_t>(First.processId()), SIGKILL);
        QVERIFY(First.waitForFinished(10000));
        // what the crashed program left: its lock and its socket, with nobody behind them
        QVERIFY(QFileInfo::exists(Names.LockPath()));
        QVERIFY(QFileInfo::exists(Names.SocketPath()));
        // The display may drop the dead program's window a little later. Waiting for that means
        // the single window counted below can only be the new one.
        QTRY_COMPARE_WITH_TIMEOUT(ProgramWindows(), 0, 10000);

        QProcess Next;
        const qulonglong Window = Open(Next, WorkDir);
        QVERIFY(Window != 0);
        // it listens in the crashed one's place: a further start hands over to it
        FocusOther();
        QCOMPARE(StartAndWait(WorkDir), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Window, 10000);
        QCOMPARE(ProgramWindows(), 1);
        QCOMPARE(Terminate(Next), 0);
        // a program that ends cleanly leaves nothing behind
        QVERIFY(!QFileInfo::exists(Names.LockPath()));
        QVERIFY(!QFileInfo::exists(Names.SocketPath()));
    }

    // Checks that addresses arriving before the first program has a window are kept and composed
    // later.
    void everyAddressHandedOverDuringStartUpIsComposed()
    {
        const QString WorkDir = NewWorkDir();
        const TSingleInstance Names(QDir(WorkDir).filePath(QStringLiteral("cache")));
        QProcess First;
        Launch(First, QStringLiteral(POSTVANE_EXE), WorkDir);
        // six starts with an address each, once the first one holds the profile, while it builds its window
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Names.LockPath()).size() > 0, 20000);
        // Filled with the escaped form, as ComposeRequests() returns the addresses that way.
        QStringList Expected;
        // Held by pointer because a QProcess can be neither copied nor moved.
        std::vector<std::unique_ptr<QProcess>> Later;
        for (int I = 1; I <= 6; ++I) {
            const QString Mailto = QStringLiteral("mailto:person%1@example.com?subject=n%1").arg(I);
            Expected << Escaped(Mailto);
            Later.push_back(std::make_unique<QProcess>());
            // Launch() does not wait for the end, so the six starts run side by side and meet the
            // first program at about the same time.
            Launch(*Later.back(), QStringLiteral(POSTVANE_EXE), WorkDir, {Mailto});
        }
        for (const std::unique_ptr<QProcess> &Start : Later) {
            QVERIFY(Start->waitForFinished(40000));
            QCOMPARE(Start->exitStatus(), QProcess::NormalExit);
            QCOMPARE(Start->exitCode(), 0);
        }
        QVERIFY(WindowOf(First) != 0);
        // each one, once; the order is the order they reached the first start in, which they race for
        const auto Sorted = [](QStringList List) {
            List.sort();
            return List;
        };
        Expected.sort();
        // Sorting takes out the order but keeps duplicates, so a lost or repeated address still
        // makes the lists differ.
        QTRY_COMPARE_WITH_TIMEOUT(Sorted(ComposeRequests()), Expected, 60000);
        QCOMPARE(ProgramWindows(), 1);
        QCOMPARE(Terminate(First), 0);
    }

    void aStartThatCannotRunSaysWhy()
    {
        const QString WorkDir = NewWorkDir();
        // a live owner that never answers: this test holds the profile's lock
        TSingleInstance Holder(QDir(WorkDir).filePath(QStringLiteral("cache")));
        // Claims the lock inside the test's own process. Holder has to live until the end of the
        // test, or the program could become the first itself.
        QCOMPARE(int(Holder.Claim(QString(), 0)), int(TSingleInstance::TRole::First));
        QProcess Program;
        // The limit passed below is twice the usual one, because the start first spends time
        // waiting for an answer.
        Launch(Program, QStringLiteral(POSTVANE_EXE), WorkDir);
        // it waits for an answer, then says so
        SaysWhyAndEnds(Program, 60000);
    }

    // Another user (here "nobody", the program running as the superuser) planted the folder for the sign-in.
    void aFolderAnotherUserControlsIsRefused_data()
    {
        // Also decides which folder is planted: the cache folder under the working folder, or the
        // installed program's folder under XDG_DATA_HOME.
        QTest::addColumn<QString>("exe");
        // "link": a link to another user's open folder; "owned": theirs; "open": the user's folder above it is
        // one that every user may write
        QTest::addColumn<QString>("planted");
        QTest::newRow("cache folder: a link") << POSTVANE_EXE << "link";
        QTest::newRow("cache folder: another user's") << POSTVANE_EXE << "owned";
        QTest::newRow("cache folder: in a folder open to all") << POSTVANE_EXE << "open";
        QTest::newRow("installed, data folder: a link") << POSTVANE_INSTALLED_EXE << "link";
        QTest::newRow("installed, data folder: another user's") << POSTVANE_INSTALLED_EXE << "owned";
        QTest::newRow("installed, data folder: in a folder open to all") << POSTVANE_INSTALLED_EXE << "open";
    }

    // Plants the folder in one of three ways, starts the program and expects a message box, no
    // request to the provider and an untouched folder.
    void aFolderAnotherUserControlsIsRefused()
    {
        QFETCH(QString, exe);
        QFETCH(QString, planted);
        if (::geteuid() != 0)
            QSKIP("planting another user's folder takes the superuser");
        constexpr uid_t Nobody = 65534;
        const QDir User(NewWorkDir());
        const bool Installed = exe == QLatin1String(POSTVANE_INSTALLED_EXE);
        const QString Target =
            Installed ? User.filePath(QStringLiteral("data/TORVEN Postvane")) : User.filePath(QStringLiteral("cache"));
        // Makes only the parent. The target itself must not exist yet, or the link and the rename
        // below would fail.
        QVERIFY(QDir().mkpath(QFileInfo(Target).absolutePath()));
        const QString Shared = User.filePath(QStringLiteral("shared"));
        // The installed program keeps its cache one level deeper, so the planted tree gets the
        // same shape: shared/cache/Cookies instead of shared/Cookies.
        const QString Cookies = Shared + (Installed ? QStringLiteral("/cache/Cookies") : QStringLiteral("/Cookies"));
        QVERIFY(QDir().mkpath(QFileInfo(Cookies).absolutePath()));
        QFile Planted(Cookies);
        QVERIFY(Planted.open(QIODevice::WriteOnly));
        Planted.close();
        // Owner and mode are set before the tree is linked or moved into place; a rename within
        // the folder keeps both. When not installed, the first two paths are the same folder, and
        // doing it twice changes nothing.
        for (const QString &Path : {Shared, QFileInfo(Cookies).absolutePath(), Cookies})
            QVERIFY(::chown(QFile::encodeName(Path).constData(), Nobody, Nobody) == 0 &&
                    ::chmod(QFile::encodeName(Path).constData(), 0777) == 0);
        // "link" leaves the tree where it is and points the target at it, "owned" moves the tree
        // to the target, and "open" leaves the target absent and opens its parent to everyone.
        if (planted == QLatin1String("link"))
            QVERIFY(QFile::link(Shared, Target));
        else if (planted == QLatin1String("owned"))
            QVERIFY(QFile::rename(Installed ? Shared : QFileInfo(Cookies).absolutePath(), Target));
        else
            QVERIFY(::chmod(QFile::encodeName(QFileInfo(Target).absolutePath()).constData(), 0777) == 0);
        QProcessEnvironment Folders;
        Folders.insert(QStringLiteral("XDG_DATA_HOME"), User.filePath(QStringLiteral("data")));
        QProcess Program;
        // The installed program starts in "/", so it can find the planted folder only through
        // XDG_DATA_HOME.
        Launch(Program, exe, Installed ? QStringLiteral("/") : User.path(), {}, Folders);
        SaysWhyAndEnds(Program);
        if (QTest::currentTestFailed())
            return;
        // nothing reached the provider, and nothing went into the planted folder
        QVERIFY(Provider().requestLog().isEmpty());
        if (planted == QLatin1String("open")) {
            // Here the refusal has to come before the program creates its folder in the open
            // parent.
            QVERIFY(!QFileInfo::exists(Target));
            return;
        }
        // With a link the file is still at its first path; after the rename it has to be looked
        // for under the target.
        const QFileInfo After(
            planted == QLatin1String("link")
                ? Cookies
                : QDir(Target).filePath(Installed ? QStringLiteral("cache/Cookies") : QStringLiteral("Cookies")));
        // The file was planted empty, so any size above 0 means the program wrote to it; the
        // listing below would show a file added beside it.
        QCOMPARE(After.size(), 0);
        QCOMPARE(After.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Cookies"});
    }

    void versionAndHelpPrintAndEnd_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("printed"); // a regular expression
        // Anchored at both ends, so no further text may come with the version. The help pattern
        // fixes only its first line.
        const QString Version = QStringLiteral("^TORVEN Postvane 0\\.1\\.1\\.0\\n$");
        const QString Help = QStringLiteral("^Usage: postvane \\[--account NAME\\] \\[mailto:ADDRESS\\]\\n");
        QTest::newRow("--version") << POSTVANE_EXE << "--version" << Version;
        QTest::newRow("--help") << POSTVANE_EXE << "--help" << Help;
        QTest::newRow("installed --version") << POSTVANE_INSTALLED_EXE << "--version" << Version;
        QTest::newRow("installed --help") << POSTVANE_INSTALLED_EXE << "--help" << Help;
    }

    void versionAndHelpPrintAndEnd()
    {
        QFETCH(QString, exe);
        QFETCH(QString, argument);
        QFETCH(QString, printed);
        // no display needed, and no folder made
        const QString WorkDir = NewWorkDir();
        QProcess Program;
        // Starts from the test's own environment, not from the one Desktop gives, and takes
        // DISPLAY out of it.
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.remove(QStringLiteral("DISPLAY"));
        // Lies inside the working folder, so that a data folder made by the installed program
        // would also show in the listing at the end.
        Env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(WorkDir).filePath(QStringLiteral("data")));
        Program.setProcessEnvironment(Env);
        Program.setWorkingDirectory(WorkDir);
        Program.start(exe, {argument});
        // Also covers a program that fails to start, since the wait then returns false.
        QVERIFY(Program.waitForFinished(10000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 0);
        const QString Output = QString::fromLocal8Bit(Program.readAllStandardOutput());
        QVERIFY2(QRegularExpression(printed).match(Output).hasMatch(), qPrintable(Output));
        QCOMPARE(QDir(WorkDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void installedProgramKeepsItsDataInTheUsersFolders()
    {
        const QDir User(NewWorkDir());
        QProcessEnvironment Folders;
        Folders.insert(QStringLiteral("XDG_DATA_HOME"), User.filePath(QStringLiteral("data")));
        Folders.insert(QStringLiteral("XDG_CONFIG_HOME"), User.filePath(QStringLiteral("config")));
        // The program runs in "/", where using the working folder would leave a cache folder. One
        // that was there already must not fail the test, so the state before is compared with the
        // state after.
        const bool RootHadCache = QFileInfo::exists(QStringLiteral("/cache"));
        QProcess Program;
        const qulonglong Window = Open(Program, QStringLiteral("/"), QStringLiteral(POSTVANE_INSTALLED_EXE), Folders);
        QVERIFY(Window != 0);
        // the window's class names the desktop entry (StartupWMClass)
        QCOMPARE(Desktop.Run(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), QString::number(Window), QStringLiteral("WM_CLASS")}),
                 QStringLiteral("WM_CLASS(STRING) = \"postvane\", \"postvane\""));
        // a start from another folder is the same program
        QCOMPARE(StartAndWait(QDir::homePath(), {}, QStringLiteral(POSTVANE_INSTALLED_EXE), Folders), 0);
        QCOMPARE(Terminate(Program), 0);

        const QFileInfo Data(User.filePath(QStringLiteral("data/TORVEN Postvane")));
        const QFileInfo Cache(User.filePath(QStringLiteral("data/TORVEN Postvane/cache")));
        QVERIFY(Data.isDir());
        // Qt's permission flags use one hex digit per class, and 0x0077 covers group and others. A
        // folder of mode 0700 gives 0 here; mode 0750 would give 0x0050 and fail.
        QCOMPARE(Data.permissions() & 0x0077, QFile::Permissions());
        QVERIFY(Cache.isDir());
        QCOMPARE(Cache.permissions() & 0x0077, QFile::Permissions());
        QVERIFY(QFileInfo(User.filePath(QStringLiteral("config/TORVEN Postvane/pv.ini"))).isFile());
        QCOMPARE(QFileInfo::exists(QStringLiteral("/cache")), RootHadCache);
        // The second start ran in the home folder, so a cache made from the working folder would
        // have appeared there.
        QVERIFY(!QFileInfo::exists(QDir::home().filePath(QStringLiteral("cache"))));
    }

    void installedProgramWithoutADataFolderSaysSoAndEnds()
    {
        const QDir User(NewWorkDir());
        // A plain file where the data folder's parent should be: no folder can be made inside it,
        // not even by the superuser, whom permission bits would not stop.
        QFile Blocker(User.filePath(QStringLiteral("file")));
        QVERIFY(Blocker.open(QIODevice::WriteOnly));
        QProcessEnvironment Folders;
        Folders.insert(QStringLiteral("XDG_DATA_HOME"), User.filePath(QStringLiteral("file")));
        QProcess Program;
        Launch(Program, QStringLiteral(POSTVANE_INSTALLED_EXE), QStringLiteral("/"), {}, Folders);
        SaysWhyAndEnds(Program);
        // The helper's failed checks do not end this function, and after them the log check would
        // say nothing useful.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Provider().requestLog().isEmpty());
    }
};

POSTVANE_E2E_MAIN(TestInstance)
#include "tst_instance.moc"
