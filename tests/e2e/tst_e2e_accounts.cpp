// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Several accounts in one program, as a user runs them: on a display with a window manager and a tray,
// a private session bus with the fake notification service, and the fake provider. Each account's window
// signs in on its own profile; a second start opens or raises an account's window in the running program;
// closing one window leaves the others; notifications name their account and lead back to its window.

#include "e2emain.h"
#include "desktopsession.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

class TestE2eAccounts : public QObject, protected TDesktopSession
{
    Q_OBJECT

    qulonglong ActiveWindow() const
    {
        return Desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong();
    }

    void Activate(qulonglong Window, const QString &Key = QString())
    {
        QStringList Arguments{QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(Window)};
        if (!Key.isEmpty())
            Arguments << QStringLiteral("key") << Key;
        Desktop.Run(QStringLiteral("xdotool"), Arguments);
    }

    static bool Private(const QString &Folder)
    {
        const QFileInfo Info(Folder);
        return Info.isDir() && !Info.isSymLink() && (Info.permissions() & 0x0077) == QFile::Permissions();
    }

    int SignInPages() const
    {
        return int(FakeProvider::shared()
                       .requestsTo(FakeProvider::shared().hosts().account, QStringLiteral("/ServiceLogin"))
                       .size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY(Notifications.Start());
        QVERIFY(Desktop.Start(true));
        QVERIFY(StartTray());
    }

    void cleanupTestCase()
    {
        StopTray();
        Desktop.Stop();
    }

    void init()
    {
        Provider().control(QStringLiteral("/reset"));
        Provider().control(QStringLiteral("/clear-log"));
        Notifications.Clear();
    }

    void accountsInOneProgram()
    {
        const TUser User = NewUser("[Behaviour]\nBackground=1\n");
        const QString Inbox = QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail");

        // the user signs in on the default account only
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        QProcess Program;
        Launch(Program, User);
        const qulonglong Default = WindowOf(Program, QStringLiteral("^TORVEN POSTVANE - Inbox - Fake Mail$"));
        QVERIFY(Default != 0);

        // a start for the work account hands over: a second window of the same process, signed out, with its
        // own profile in folders only the user may open
        Provider().control(QStringLiteral("/auto-signin?on=0"));
        Provider().control(QStringLiteral("/notify-on-load?title=Ana%20Ruiz&body=Lunch"));
        QCOMPARE(StartAndWait(User, {QStringLiteral("--account"), QStringLiteral("work")}), 0);
        const qulonglong Work = WindowOf(Program, QStringLiteral("\\[work\\]$"));
        QVERIFY(Work != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Work), QStringLiteral("TORVEN POSTVANE - Sign in - Fake Accounts [work]"),
                                  30000);
        const QDir Dir(User.Dir);
        for (const char *Folder : {"accounts", "accounts/work", "accounts/work/cache"})
            QVERIFY2(Private(Dir.filePath(QLatin1String(Folder))), Folder);
        QCOMPARE(Title(Default), Inbox);

        // signing in there leaves the default account as it was; the notification of its inbox names it
        Provider().control(QStringLiteral("/auto-signin?on=1"));
        Activate(Work, QStringLiteral("F5"));
        QTRY_COMPARE_WITH_TIMEOUT(Title(Work), Inbox + QStringLiteral(" [work]"), 30000);
        QCOMPARE(Title(Default), Inbox);
        QTRY_COMPARE_WITH_TIMEOUT(Calls(QStringLiteral("Notify")), 1, 30000);
        const QJsonObject Shown = Notifications.LastEntry(QStringLiteral("Notify"));
        QCOMPARE(Shown.value("summary").toString(), QStringLiteral("work: Ana Ruiz"));

        // the notification leads back to its own window
        Activate(Default);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Default, 10000);
        Notifications.InvokeAction(uint(Shown.value("id").toInteger()));
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), Work, 10000);

        // a mailto: address handed over goes to the account named, else to the default account's window
        const QString Compose = QStringLiteral("TORVEN POSTVANE - Compose - Fake Mail");
        QCOMPARE(
            StartAndWait(
                User, {QStringLiteral("--account"), QStringLiteral("work"), QStringLiteral("mailto:ana@example.com")}),
            0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Work), Compose + QStringLiteral(" [work]"), 30000);
        QCOMPARE(Title(Default), Inbox);
        QCOMPARE(StartAndWait(User, {QStringLiteral("mailto:luis@example.com")}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(Default), Compose, 30000);

        // a second start for the account raises its window, and ends with 0
        Desktop.Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(Work)});
        QTRY_VERIFY_WITH_TIMEOUT(!Viewable(Work), 10000);
        QCOMPARE(StartAndWait(User, {QStringLiteral("--account"), QStringLiteral("work")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Viewable(Work), 10000);

        // closing the work window closes it only, whatever the switch says
        CloseWindow(Work);
        QTRY_COMPARE_WITH_TIMEOUT(WindowOf(Program, QStringLiteral("\\[work\\]$"), 0), 0ULL, 10000);
        QVERIFY(!Program.waitForFinished(2000));
        QVERIFY(Viewable(Default));

        // a restart keeps both sign-ins
        QCOMPARE(Terminate(Program), 0);
        Provider().control(QStringLiteral("/auto-signin?on=0"));
        Provider().control(QStringLiteral("/clear-log"));
        QProcess Again;
        Launch(Again, User, {QStringLiteral("--account"), QStringLiteral("work")});
        const qulonglong WorkAgain = WindowOf(Again, QStringLiteral("\\[work\\]$"));
        QVERIFY(WorkAgain != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(WorkAgain), Inbox + QStringLiteral(" [work]"), 30000);
        QCOMPARE(StartAndWait(User), 0);
        const qulonglong DefaultAgain = WindowOf(Again, QStringLiteral("^TORVEN POSTVANE - [^[]*$"));
        QVERIFY(DefaultAgain != 0);
        QTRY_COMPARE_WITH_TIMEOUT(Title(DefaultAgain), Inbox, 30000);
        QCOMPARE(SignInPages(), 0);
        QCOMPARE(Terminate(Again), 0);
    }

    // A bad account name: said on standard error, exit code 2, and nothing made.
    void badAccountName_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("a path") << QStringList{"--account", "../x"} << "\"../x\" is not an account name";
        QTest::newRow("no name") << QStringList{"--account"} << "--account needs a name";
        QTest::newRow("too long") << QStringList{"--account", QString(33, u'a')} << "is not an account name";
    }

    void badAccountName()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QTemporaryDir Dir(QDir::home().filePath(QStringLiteral("badname-XXXXXX")));
        QProcess Program;
        QProcessEnvironment Env = Desktop.Environment();
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
        Env.insert(QStringLiteral("XDG_DATA_HOME"), Dir.filePath(QStringLiteral("data")));
        for (const QString &Exe : {QStringLiteral(POSTVANE_EXE), QStringLiteral(POSTVANE_INSTALLED_EXE)}) {
            Program.setProcessEnvironment(Env);
            Program.setWorkingDirectory(Dir.path());
            Program.start(Exe, arguments);
            QVERIFY(Program.waitForFinished(20000));
            QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(Program.exitCode(), 2);
            const QString Error = QString::fromLocal8Bit(Program.readAllStandardError());
            QVERIFY2(Error.startsWith(QStringLiteral("postvane: ")) && Error.contains(said), qPrintable(Error));
            QVERIFY(Program.readAllStandardOutput().isEmpty());
            QCOMPARE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        }
    }

    // The installed program keeps the accounts under its data folder, each folder the user's only.
    void installedProgramKeepsAccountsInTheDataFolder()
    {
        const TUser User = NewUser("");
        Provider().control(QStringLiteral("/auto-signin?on=0"));
        QProcess Program;
        Launch(Program, User, {QStringLiteral("--account"), QStringLiteral("Work_2")},
               QStringLiteral(POSTVANE_INSTALLED_EXE));
        const qulonglong Window = WindowOf(Program, QStringLiteral("\\[Work_2\\]$"));
        QVERIFY(Window != 0);
        const QDir Data(QDir(User.Dir).filePath(QStringLiteral("data/TORVEN Postvane")));
        QTRY_VERIFY_WITH_TIMEOUT(Private(Data.filePath(QStringLiteral("accounts/Work_2/cache"))), 10000);
        QVERIFY(Private(Data.filePath(QStringLiteral("accounts"))));
        QVERIFY(Private(Data.filePath(QStringLiteral("accounts/Work_2"))));
        // the default account's profile is not made until its window is
        QVERIFY(!QFileInfo::exists(Data.filePath(QStringLiteral("cache"))));
        QVERIFY(!QFileInfo::exists(QDir(User.Dir).filePath(QStringLiteral("accounts"))));
        QCOMPARE(Terminate(Program), 0);
        QVERIFY(QFileInfo::exists(QDir(User.Dir).filePath(QStringLiteral("config/TORVEN Postvane/pv-Work_2.ini"))));
    }
};

POSTVANE_E2E_MAIN(TestE2eAccounts)
#include "tst_e2e_accounts.moc"
