// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// One program per profile: which start takes it, what a lock left behind does to the next start, where the
// lock is kept without a runtime folder, and what the first start does with the requests it is handed.

#include "app/singleinstance.h"

#include "environment.h"
#include "ordinaryuser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include <pwd.h>
#include <sys/wait.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FRoot;
    const TKeptEnvironment FKept{"XDG_RUNTIME_DIR", "TMPDIR"};

    QString Cache() const { return FRoot->filePath(QStringLiteral("cache")); }

    static void Set(const char *Name, const QString &Value) { SetEnvironmentVariable(Name, Value); }

    static bool Connect(QLocalSocket &Client, const QString &Socket)
    {
        Client.connectToServer(Socket);
        return QTest::qWaitFor([&] { return Client.state() == QLocalSocket::ConnectedState; }, 5000);
    }

    // A later start's request, sent as one would be; the answer, or empty when none came.
    static QByteArray Send(const QString &Socket, const QByteArray &Line)
    {
        QLocalSocket Client;
        if (!Connect(Client, Socket))
            return QByteArray();
        Client.write(Line);
        // The server answers from this thread's event loop.
        [[maybe_unused]] const bool Answered = QTest::qWaitFor(
            [&] { return Client.canReadLine() || Client.state() != QLocalSocket::ConnectedState; }, 5000);
        return Client.readLine();
    }

private slots:
    void init()
    {
        FRoot = std::make_unique<QTemporaryDir>();
        QVERIFY(FRoot->isValid());
        const QString Runtime = FRoot->filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkdir(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Set("XDG_RUNTIME_DIR", Runtime);
    }
    void cleanup()
    {
        FRoot.reset();
        FKept.Restore();
    }

    // What a run that ended badly left in the lock file, with no program behind it.
    void leftLocksAreTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty: a crash between making the file and writing it") << QByteArray();
        QTest::newRow("unreadable") << QByteArray("\xff\xfe garbage, no line break");
        QTest::newRow("a host name from before a change") << QByteArray("1\nsome-other-host\npostvane\n");
        QTest::newRow("a run that died") << QByteArray("999999\n") + QSysInfo::machineHostName().toUtf8() +
                "\npostvane\n";
    }

    void leftLocksAreTakenOver()
    {
        QFETCH(QByteArray, content);
        TSingleInstance Next(Cache());
        QFile Left(Next.LockPath());
        QVERIFY(Left.open(QIODevice::WriteOnly));
        QCOMPARE(Left.write(content), content.size());
        Left.close();
        QCOMPARE(int(Next.Claim(QString(), 3000)), int(TSingleInstance::TRole::First));
        QVERIFY(Next.Serve());
        // the next start finds it, and a further one hands over to it
        QCOMPARE(Send(Next.SocketPath(), "\n"), QByteArray("ok\n"));
    }

    void aLiveOwnerKeepsItsLock_data()
    {
        QTest::addColumn<bool>("serving");
        QTest::addColumn<bool>("handOver"); // HandOver, as "--quit" asks, rather than Claim
        QTest::addColumn<int>("role");      // TSingleInstance::TRole
        // clang-format off
        QTest::newRow("building its window: no socket yet") << false << false << int(TSingleInstance::TRole::NoAnswer);
        QTest::newRow("serving") << true << false << int(TSingleInstance::TRole::HandedOver);
        QTest::newRow("hand over only: no socket yet") << false << true << int(TSingleInstance::TRole::NoAnswer);
        QTest::newRow("hand over only: serving") << true << true << int(TSingleInstance::TRole::HandedOver);
        // clang-format on
    }

    void aLiveOwnerKeepsItsLock()
    {
        QFETCH(bool, serving);
        QFETCH(bool, handOver);
        QFETCH(int, role);
        // The owner is another process: the later start blocks while it waits for the answer.
        int Ready[2];
        QVERIFY(::pipe(Ready) == 0);
        const pid_t Owner = ::fork();
        if (Owner == 0) {
            ::close(Ready[0]);
            TSingleInstance First(Cache());
            const bool Claimed = First.Claim(QString(), 0) == TSingleInstance::TRole::First;
            if (Claimed && serving) {
                First.Serve();
                First.Deliver();
            }
            [[maybe_unused]] const ssize_t Said = ::write(Ready[1], Claimed ? "y" : "n", 1);
            QTest::qWait(20000);
            ::_exit(0);
        }
        ::close(Ready[1]);
        char Claimed = 0;
        QCOMPARE(::read(Ready[0], &Claimed, 1), ssize_t(1));
        ::close(Ready[0]);
        QCOMPARE(Claimed, 'y');
        TSingleInstance Later(Cache());
        const TSingleInstance::TRole Got = handOver ? Later.HandOver(QStringLiteral("--quit"), 2000)
                                                    : Later.Claim(QStringLiteral("mailto:a@example.org"), 2000);
        // the owner still holds it
        QLockFile Probe(Later.LockPath());
        const bool Free = Probe.tryLock(0);
        ::kill(Owner, SIGKILL);
        ::waitpid(Owner, nullptr, 0);
        QCOMPARE(int(Got), role);
        QVERIFY(!Free);
    }

    // A start that only hands over ("--quit") finds no program, takes nothing and leaves the profile free.
    void handOverWithNoOwnerTakesNothing()
    {
        TSingleInstance Asking(Cache());
        QCOMPARE(int(Asking.HandOver(QStringLiteral("--quit"), 2000)), int(TSingleInstance::TRole::NoneRunning));
        QVERIFY(!Asking.Serve());
        QVERIFY(!QFileInfo::exists(Asking.SocketPath()));
        QLockFile Probe(Asking.LockPath());
        QVERIFY(Probe.tryLock(0));
        Probe.unlock();
        TSingleInstance Next(Cache());
        QCOMPARE(int(Next.Claim(QString(), 0)), int(TSingleInstance::TRole::First));
    }

    // Without XDG_RUNTIME_DIR: the folder in the temporary folder counts only if it is the user's and closed;
    // otherwise the lock goes into the cache folder, private to the user. The start runs as an ordinary user.
    void withoutARuntimeFolderTheGuardStays_data()
    {
        QTest::addColumn<QString>("temporary"); // what is at the temporary folder's runtime-USER first
        QTest::addColumn<bool>("used");         // whether the lock lands there
        QTest::newRow("nothing: made, closed") << "" << true;
        QTest::newRow("the user's, closed") << "own 0700" << true;
        QTest::newRow("the user's, open to all") << "own 0777" << false;
        QTest::newRow("another user's, open to all") << "other 0777" << false;
        QTest::newRow("another user's, closed") << "other 0700" << false;
        QTest::newRow("a link to a folder of the user's") << "link" << false;
    }

    void withoutARuntimeFolderTheGuardStays()
    {
        QFETCH(QString, temporary);
        QFETCH(bool, used);
        const bool Foreign = temporary.startsWith(QLatin1String("other")) || temporary == QLatin1String("link");
        if (Foreign && !OrdinaryUser::TestIsSuperuser())
            QSKIP("planting another user's folder takes the superuser");
        const passwd *User = ::getpwuid(OrdinaryUser::Uid());
        QVERIFY(User);
        const QString Tmp = FRoot->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(Tmp));
        QVERIFY(::chmod(QFile::encodeName(Tmp).constData(), 01777) == 0);
        const QString Fallback = Tmp + QStringLiteral("/runtime-") + QString::fromLocal8Bit(User->pw_name);
        if (temporary == QLatin1String("link")) {
            QVERIFY(QDir().mkdir(FRoot->filePath(QStringLiteral("elsewhere"))));
            QVERIFY(OrdinaryUser::Give(FRoot->filePath(QStringLiteral("elsewhere"))));
            QVERIFY(QFile::link(FRoot->filePath(QStringLiteral("elsewhere")), Fallback));
            QVERIFY(::lchown(QFile::encodeName(Fallback).constData(), 4242, 4242) == 0);
        } else if (!temporary.isEmpty()) {
            QVERIFY(QDir().mkdir(Fallback));
            const uid_t Owner = temporary.startsWith(QLatin1String("own")) ? OrdinaryUser::Uid() : 4242;
            QVERIFY(::chown(QFile::encodeName(Fallback).constData(), Owner, Owner) == 0);
            QVERIFY(::chmod(QFile::encodeName(Fallback).constData(),
                            temporary.endsWith(QLatin1String("0777")) ? 0777 : 0700) == 0);
        }
        QVERIFY(OrdinaryUser::Give(FRoot->path()));
        Set("XDG_RUNTIME_DIR", QString());
        Set("TMPDIR", Tmp);

        const std::optional<QByteArray> Output = OrdinaryUser::Run([&] {
            TSingleInstance Instance(Cache());
            const bool First = Instance.Claim(QString(), 0) == TSingleInstance::TRole::First;
            return (QString::number(First) + QLatin1Char('\n') + Instance.LockPath()).toUtf8();
        });
        QVERIFY(Output);
        const QString Lock = QString::fromUtf8(*Output).section(QLatin1Char('\n'), 1);
        QCOMPARE(QString::fromUtf8(*Output).section(QLatin1Char('\n'), 0, 0), QStringLiteral("1"));
        const QString Folder = QFileInfo(Lock).absolutePath();
        QCOMPARE(Folder, used ? Fallback : Cache());
        const QFileInfo Held(Folder);
        QCOMPARE(Held.ownerId(), OrdinaryUser::Uid());
        QVERIFY(!Held.isSymLink());
        QCOMPARE(Held.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        if (Foreign)
            QVERIFY(QDir(Fallback).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void silentConnectionsAreClosed()
    {
        TSingleInstance First(Cache());
        QCOMPARE(int(First.Claim(QString(), 0)), int(TSingleInstance::TRole::First));
        QVERIFY(First.Serve());
        First.Deliver();
        QSignalSpy Requested(&First, &TSingleInstance::Requested);
        std::vector<std::unique_ptr<QLocalSocket>> Silent;
        for (int I = 0; I < 300; ++I) {
            Silent.push_back(std::make_unique<QLocalSocket>());
            QVERIFY(Connect(*Silent.back(), First.SocketPath()));
        }
        // a start among them is answered all the same
        QCOMPARE(Send(First.SocketPath(), "mailto:a@example.org\n"), QByteArray("ok\n"));
        QCOMPARE(Requested.size(), 1);
        const auto StillOpen = [&] {
            return std::count_if(Silent.begin(), Silent.end(), [](const std::unique_ptr<QLocalSocket> &Client) {
                return Client->state() == QLocalSocket::ConnectedState;
            });
        };
        QTRY_COMPARE_WITH_TIMEOUT(StillOpen(), 0, TSingleInstance::RequestTimeoutMs + 10000);
        QCOMPARE(Requested.size(), 1);
    }

    // Connections that never send their line, more than the program keeps waiting: the ones over the cap are
    // closed at once, and a real start among them (another process, as it would be) is still answered.
    void waitingConnectionsAreCapped()
    {
        TSingleInstance First(Cache());
        QCOMPARE(int(First.Claim(QString(), 0)), int(TSingleInstance::TRole::First));
        QVERIFY(First.Serve());
        First.Deliver();
        QSignalSpy Requested(&First, &TSingleInstance::Requested);
        std::vector<std::unique_ptr<QLocalSocket>> Silent;
        QElapsedTimer SinceCap;
        for (int I = 0; I < 300; ++I) {
            Silent.push_back(std::make_unique<QLocalSocket>());
            QVERIFY(Connect(*Silent.back(), First.SocketPath()));
            if (I + 1 == TSingleInstance::MaxWaiting)
                SinceCap.start();
        }
        std::fflush(nullptr);
        const pid_t Later = ::fork();
        if (Later == 0) {
            TSingleInstance Start(Cache());
            const bool HandedOver =
                Start.Claim(QStringLiteral("mailto:a@example.org"), 5000) == TSingleInstance::TRole::HandedOver;
            ::_exit(HandedOver ? 0 : 1);
        }
        QVERIFY(Later > 0);
        int Status = -1;
        const bool Ended = QTest::qWaitFor([&] { return ::waitpid(Later, &Status, WNOHANG) == Later; }, 10000);
        const qint64 Answered = SinceCap.elapsed();
        if (!Ended) {
            ::kill(Later, SIGKILL);
            ::waitpid(Later, nullptr, 0);
        }
        QVERIFY(Ended);
        QVERIFY(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
        QCOMPARE(Requested.size(), 1);
        QCOMPARE(Requested.at(0).at(0).toString(), QStringLiteral("mailto:a@example.org"));
        // A second, as the user waits; the sanitizers' build runs everything several times slower.
        const qint64 Bound = qEnvironmentVariableIsSet("POSTVANE_SANITIZERS") ? 4000 : 1000;
        QVERIFY2(Answered < Bound, qPrintable(QStringLiteral("handed over %1 ms after the cap").arg(Answered)));
        // long before the silence runs out, no more than the cap are open
        const auto StillOpen = [&] {
            return std::count_if(Silent.begin(), Silent.end(), [](const std::unique_ptr<QLocalSocket> &Client) {
                return Client->state() == QLocalSocket::ConnectedState;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(StillOpen() <= TSingleInstance::MaxWaiting, 1000);
        QVERIFY(SinceCap.elapsed() < TSingleInstance::RequestTimeoutMs);
    }

    void requestsWaitForTheWindowInOrder()
    {
        TSingleInstance First(Cache());
        QCOMPARE(int(First.Claim(QString(), 0)), int(TSingleInstance::TRole::First));
        QVERIFY(First.Serve());
        QSignalSpy Requested(&First, &TSingleInstance::Requested);
        const QStringList Sent{QStringLiteral("mailto:one@example.org"), QString(),
                               QStringLiteral("mailto:two@example.org"), QStringLiteral("mailto:three@example.org")};
        // answered while the window is being built: the later starts end at once
        for (const QString &Mailto : Sent)
            QCOMPARE(Send(First.SocketPath(), Mailto.toUtf8() + '\n'), QByteArray("ok\n"));
        QCOMPARE(Requested.size(), 0);
        First.Deliver();
        QCOMPARE(Requested.size(), Sent.size());
        for (qsizetype I = 0; I < Sent.size(); ++I)
            QCOMPARE(Requested.at(I).at(0).toString(), Sent.at(I));
        // and from then on, as they come
        QCOMPARE(Send(First.SocketPath(), "mailto:four@example.org\n"), QByteArray("ok\n"));
        QCOMPARE(Requested.size(), Sent.size() + 1);
        QCOMPARE(Requested.last().at(0).toString(), QStringLiteral("mailto:four@example.org"));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
