// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package as a user gets it: installed with apt-get, its command started from the folders a
// desktop starts programs in, against the fake provider, and removed again. It installs into the system,
// so it needs root; it leaves alone a machine that has the package installed already.

#include "e2emain.h"
#include "testfiles.h"
#include "programrun.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <unistd.h>

class TestPackage : public QObject
{
    Q_OBJECT

    TVirtualDisplay Desktop;
    QString Package;
    bool Installed = false;

    FakeProvider &Provider() { return FakeProvider::shared(); }

    // Runs a command to its end; its exit code (-1 when it did not end normally), its output in *Output.
    static int Run(const QString &Program, const QStringList &Arguments, QString *Output = nullptr)
    {
        QProcess P;
        P.setProcessChannelMode(QProcess::MergedChannels);
        P.start(Program, Arguments);
        const bool Ended = P.waitForFinished(600000);
        const QString Text = QString::fromLocal8Bit(P.readAll());
        if (Output)
            *Output = Text;
        if (!Ended || P.exitStatus() != QProcess::NormalExit) {
            qWarning("%s did not end: %s", qPrintable(Program), qPrintable(Text));
            P.kill();
            P.waitForFinished();
            return -1;
        }
        if (P.exitCode() != 0)
            qWarning("%s %s: exit code %d\n%s", qPrintable(Program), qPrintable(Arguments.join(QLatin1Char(' '))),
                     P.exitCode(), qPrintable(Text));
        return P.exitCode();
    }

    // A field of the installed package's record; empty when it is not installed.
    static QString Field(const QString &Name)
    {
        QProcess Query;
        Query.start(
            QStringLiteral("dpkg-query"),
            {QStringLiteral("-W"), QStringLiteral("-f=${") + Name + QStringLiteral("}"), QStringLiteral("postvane")});
        Query.waitForFinished(60000);
        return QString::fromLocal8Bit(Query.readAllStandardOutput()).trimmed();
    }
    static bool PackageInstalled() { return Field(QStringLiteral("Status")) == QStringLiteral("install ok installed"); }

    static int Apt(const QStringList &Arguments)
    {
        // Another apt-get may be at work on the machine: wait for its lock rather than fail.
        return Run(QStringLiteral("apt-get"),
                   QStringList{QStringLiteral("-y"), QStringLiteral("-q"), QStringLiteral("-o"),
                               QStringLiteral("DPkg::Lock::Timeout=300")} +
                       Arguments);
    }

    // The installed command, started as a desktop starts it: by name, from WorkDir.
    void Launch(QProcess &Program, const QString &WorkDir, const QProcessEnvironment &User,
                const QStringList &Arguments = {})
    {
        QProcessEnvironment Env = Desktop.Environment();
        Env.insert(User);
        Program.setProcessEnvironment(Env);
        Program.setWorkingDirectory(WorkDir);
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(QStringLiteral("postvane"), Arguments);
        QVERIFY(Program.waitForStarted(10000));
    }

    QJsonArray Requests(const QString &Path) { return Provider().requestsTo(Provider().hosts().mail, Path); }

    // The command line of the installed desktop entry's action Action, as a desktop runs it: its Exec key
    // split into words, field codes left out; empty when the entry has no such action.
    static QStringList ActionCommand(const QString &Action)
    {
        QFile Entry(QStringLiteral("/usr/share/applications/postvane.desktop"));
        if (!Entry.open(QIODevice::ReadOnly))
            return {};
        const QString Text = QString::fromUtf8(Entry.readAll());
        const QRegularExpression Exec(QStringLiteral("^\\[Desktop Action %1\\]\n(?:[^\\[].*\n)*?Exec=(.*)$")
                                          .arg(QRegularExpression::escape(Action)),
                                      QRegularExpression::MultilineOption);
        QStringList Words = QProcess::splitCommand(Exec.match(Text).captured(1));
        Words.removeIf([](const QString &Word) { return Word.size() == 2 && Word.startsWith(QLatin1Char('%')); });
        return Words;
    }

    // Runs the installed entry's action Action from WorkDir, as a desktop does; its exit code, -1 when it did not
    // end.
    int RunAction(const QString &Action, const QProcessEnvironment &User)
    {
        const QStringList Command = ActionCommand(Action);
        if (Command.isEmpty() || Command.first() != QLatin1String("postvane")) {
            qWarning("the action %s runs %s", qPrintable(Action), qPrintable(Command.join(QLatin1Char(' '))));
            return -1;
        }
        QProcess Start;
        Launch(Start, QStringLiteral("/tmp"), User, Command.mid(1));
        if (!Start.waitForFinished(30000) || Start.exitStatus() != QProcess::NormalExit) {
            Start.kill();
            Start.waitForFinished();
            return -1;
        }
        return Start.exitCode();
    }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("the package test installs into the system and needs root: run the tests as root (as CI does)");
        const QDir Build(QStringLiteral(POSTVANE_BUILD_DIR));
        const QStringList Debs = Build.entryList({QStringLiteral("postvane_" POSTVANE_VERSION "_*.deb")}, QDir::Files);
        QVERIFY2(Debs.size() == 1,
                 "no package in the build folder: scripts/package.sh makes it (scripts/test.sh runs it)");
        Package = Build.absoluteFilePath(Debs.first());
        if (PackageInstalled())
            QSKIP("postvane is installed on this machine already: the test would replace and remove it");
        QVERIFY(Desktop.Start(true));
    }

    void cleanupTestCase()
    {
        if (Installed && PackageInstalled())
            Apt({QStringLiteral("purge"), QStringLiteral("postvane")});
        Desktop.Stop();
    }

    void lintianFindsNoErrors()
    {
        // Debian's own checks of a package: its errors are what the archive's policy requires.
        QString Report;
        const int Exit = Run(QStringLiteral("lintian"),
                             {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), Package}, &Report);
        QStringList Errors;
        for (const QString &Line : Report.split(QLatin1Char('\n')))
            if (Line.startsWith(QLatin1String("E: ")))
                Errors << Line;
        QVERIFY2(Errors.isEmpty(), qPrintable(Errors.join(QLatin1Char('\n'))));
        QCOMPARE(Exit, 0); // it ran, and failed on nothing (it fails on errors)
    }

    void installsWithAptGet()
    {
        QCOMPARE(Apt({QStringLiteral("install"), QStringLiteral("--no-install-recommends"), Package}), 0);
        Installed = true;
        QVERIFY(PackageInstalled());
        QCOMPARE(Field(QStringLiteral("Version")), QStringLiteral(POSTVANE_VERSION));
        // the libraries the binary links, and the engine's helper process, which it only starts
        const QString Depends = Field(QStringLiteral("Depends"));
        for (const char *Needed : {"libqt6webenginewidgets6", "libqt6webenginecore6-bin", "libqt6widgets6", "libc6"})
            QVERIFY2(QRegularExpression(QStringLiteral("(^|, )%1( |,|$)").arg(QLatin1String(Needed)))
                         .match(Depends)
                         .hasMatch(),
                     qPrintable(Depends));
        // the opener of every link that is not the provider's, which a minimal system lacks, and the toolkit's
        // Wayland platform, without which a Wayland session shows the window through XWayland
        const QString Recommends = Field(QStringLiteral("Recommends"));
        for (const char *Wanted : {"xdg-utils", "qt6-wayland"})
            QVERIFY2(QRegularExpression(QStringLiteral("(^|, )%1( |,|$)").arg(QLatin1String(Wanted)))
                         .match(Recommends)
                         .hasMatch(),
                     qPrintable(Recommends));
        QString Version;
        QCOMPARE(Run(QStringLiteral("postvane"), {QStringLiteral("--version")}, &Version), 0);
        QCOMPARE(Version, QStringLiteral("TORVEN Postvane " POSTVANE_VERSION "\n"));
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "/usr/bin/postvane";
        QTest::newRow("desktop entry") << "/usr/share/applications/postvane.desktop";
        QTest::newRow("metainfo") << "/usr/share/metainfo/com.torven.postvane.metainfo.xml";
        QTest::newRow("icon 16") << "/usr/share/icons/hicolor/16x16/apps/postvane.png";
        QTest::newRow("icon 256") << "/usr/share/icons/hicolor/256x256/apps/postvane.png";
        QTest::newRow("scalable icon") << "/usr/share/icons/hicolor/scalable/apps/postvane.svg";
        QTest::newRow("manual page") << "/usr/share/man/man1/postvane.1.gz";
        QTest::newRow("copyright") << "/usr/share/doc/postvane/copyright";
        QTest::newRow("changelog") << "/usr/share/doc/postvane/changelog.gz";
    }

    void installedFiles()
    {
        QFETCH(QString, path);
        QString Listed;
        QCOMPARE(Run(QStringLiteral("dpkg"), {QStringLiteral("-L"), QStringLiteral("postvane")}, &Listed), 0);
        QVERIFY2(Listed.split(QLatin1Char('\n')).contains(path), qPrintable(Listed));
        QVERIFY(QFileInfo(path).isFile());
    }

    void desktopTakesItForMailtoLinks()
    {
        // the desktop's own trigger has read the entry: mailto: links go to it
        QFile Cache(QStringLiteral("/usr/share/applications/mimeinfo.cache"));
        QVERIFY(Cache.open(QIODevice::ReadOnly));
        QVERIFY(QRegularExpression(QStringLiteral("^x-scheme-handler/mailto=(.*;)?postvane\\.desktop;"),
                                   QRegularExpression::MultilineOption)
                    .match(QString::fromUtf8(Cache.readAll()))
                    .hasMatch());
    }

    void signInAndPlacementAreKeptBetweenStarts()
    {
        QTemporaryDir User(QDir::home().filePath(QStringLiteral("user-XXXXXX")));
        User.setAutoRemove(false); // goes with the private HOME, after the program has ended
        QProcessEnvironment Folders;
        Folders.insert(QStringLiteral("XDG_DATA_HOME"), User.filePath(QStringLiteral("data")));
        Folders.insert(QStringLiteral("XDG_CONFIG_HOME"), User.filePath(QStringLiteral("config")));
        const QString ProgramFolder = User.filePath(QStringLiteral("data/TORVEN Postvane"));
        const QString Settings = User.filePath(QStringLiteral("config/TORVEN Postvane/pv.ini"));
        QRect Closed; // the window's outer bounds when the user closed it
        const bool RootHadCache = QFileInfo::exists(QStringLiteral("/cache"));

        // First start, from "/" as a desktop menu may start it: the user signs in, and moves the window.
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        {
            QProcess Program;
            Launch(Program, QStringLiteral("/"), Folders);
            const qulonglong Window = Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Inbox - Fake Mail$"));
            QVERIFY(Window != 0);
            QTRY_VERIFY_WITH_TIMEOUT(Desktop.OuterBounds(Window).isValid(), 10000); // framed
            const QRect Opened = Desktop.OuterBounds(Window);
            Desktop.Run(QStringLiteral("wmctrl"),
                        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(Window), QStringLiteral("-e"),
                         QStringLiteral("0,150,100,900,600")});
            QTRY_VERIFY_WITH_TIMEOUT(Desktop.OuterBounds(Window).isValid() && Desktop.OuterBounds(Window) != Opened,
                                     10000);
            QTest::qWait(500); // the window has taken its new place
            Closed = Desktop.OuterBounds(Window);
            QCOMPARE(Terminate(Program), 0);
        }
        QVERIFY(QFileInfo(ProgramFolder + QStringLiteral("/cache/Cookies")).isFile());
        QCOMPARE(QFileInfo(ProgramFolder).permissions() & 0x0077, QFile::Permissions());
        QCOMPARE(QFileInfo::exists(QStringLiteral("/cache")), RootHadCache);
        QSettings Stored(Settings, QSettings::IniFormat);
        QCOMPARE(Stored.value(QStringLiteral("Placement/Left")).toInt(), Closed.x());
        QCOMPARE(Stored.value(QStringLiteral("Placement/Top")).toInt(), Closed.y());

        // Second start, from the home folder: signed in without a sign-in page, where the window was left.
        Provider().control(QStringLiteral("/auto-signin?on=0"));
        Provider().control(QStringLiteral("/clear-log"));
        QProcess Program;
        Launch(Program, QDir::homePath(), Folders);
        const qulonglong Window = Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Inbox - Fake Mail$"));
        QVERIFY(Window != 0);
        const QJsonArray Feed = Requests(QStringLiteral("/mail/feed/atom"));
        QCOMPARE(Feed.size(), 1);
        QCOMPARE(Feed.first().toObject().value(QStringLiteral("status")).toInt(), 200);
        QVERIFY(Provider().requestsTo(Provider().hosts().account, QStringLiteral("/ServiceLogin")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.OuterBounds(Window), Closed, 10000);
        QVERIFY(!QFileInfo::exists(QDir::home().filePath(QStringLiteral("cache"))));

        // A mailto: link the desktop hands to the command: the running program composes, the start ends.
        const QString Mailto = QStringLiteral("mailto:someone@example.com?subject=From%20the%20desktop");
        QProcess Link;
        Launch(Link, QStringLiteral("/tmp"), Folders, {Mailto});
        QVERIFY(Link.waitForFinished(30000));
        QCOMPARE(Link.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Link.exitCode(), 0);
        QVERIFY(Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - Compose - Fake Mail$")) == Window);
        bool Seen = false;
        for (const QJsonValue &Request : Requests(QStringLiteral("/mail/")))
            Seen = Seen ||
                Request.toObject().value(QStringLiteral("path")).toString() ==
                    QStringLiteral("/mail/?extsrc=mailto&url=") + QString::fromLatin1(QUrl::toPercentEncoding(Mailto));
        QVERIFY(Seen);

        // A launcher for a second account: the running program opens its window, over a profile of its own in
        // the data folder, made readable by the user only.
        QProcess Work;
        Launch(Work, QStringLiteral("/tmp"), Folders, {QStringLiteral("--account"), QStringLiteral("work")});
        QVERIFY(Work.waitForFinished(30000));
        QCOMPARE(Work.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Work.exitCode(), 0);
        QVERIFY(Desktop.WaitForWindow(QStringLiteral("^TORVEN POSTVANE - .* \\[work\\]$")) != 0);
        for (const char *Folder : {"accounts", "accounts/work", "accounts/work/cache"}) {
            const QFileInfo Made(ProgramFolder + QLatin1Char('/') + QLatin1String(Folder));
            QVERIFY2(Made.isDir() && (Made.permissions() & 0x0077) == QFile::Permissions(), Folder);
        }
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/accounts")));

        // The launcher's actions, each as the installed entry runs it: compose a message, the Preferences
        // dialog, and Quit, which ends the program with every window's placement saved.
        QCOMPARE(RunAction(QStringLiteral("compose"), Folders), 0);
        const QString Composed = QStringLiteral("/mail/?extsrc=mailto&url=") +
            QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("mailto:")));
        const auto ComposeAsked = [this, &Composed] {
            const QJsonArray Asked = Requests(QStringLiteral("/mail/"));
            return std::any_of(Asked.begin(), Asked.end(), [&Composed](const QJsonValue &Request) {
                return Request.toObject().value(QStringLiteral("path")).toString() == Composed;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(ComposeAsked(), 30000);
        QCOMPARE(RunAction(QStringLiteral("preferences"), Folders), 0);
        QVERIFY(Desktop.WaitForWindow(QStringLiteral("^Preferences$")) != 0);
        QCOMPARE(RunAction(QStringLiteral("quit"), Folders), 0);
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program.exitCode(), 0);
        QVERIFY(QSettings(User.filePath(QStringLiteral("config/TORVEN Postvane/pv-work.ini")), QSettings::IniFormat)
                    .contains(QStringLiteral("Placement/Left")));
    }

    void desktopEntryValidates()
    {
        // the installed entry, its actions included, as the desktop's own checker reads it
        QString Said;
        QCOMPARE(Run(QStringLiteral("desktop-file-validate"),
                     {QStringLiteral("/usr/share/applications/postvane.desktop")}, &Said),
                 0);
        QVERIFY2(Said.trimmed().isEmpty(), qPrintable(Said));
        QCOMPARE(ActionCommand(QStringLiteral("quit")),
                 (QStringList{QStringLiteral("postvane"), QStringLiteral("--quit")}));
    }

    void purgeRemovesIt()
    {
        QCOMPARE(Apt({QStringLiteral("purge"), QStringLiteral("postvane")}), 0);
        QVERIFY(!PackageInstalled());
        for (const char *Path : {"/usr/bin/postvane", "/usr/share/applications/postvane.desktop",
                                 "/usr/share/icons/hicolor/scalable/apps/postvane.svg"})
            QVERIFY2(!QFileInfo::exists(QLatin1String(Path)), Path);
        Installed = false;
    }
};

POSTVANE_E2E_MAIN(TestPackage)
#include "tst_package.moc"
