// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The network watch's wake-up signal, from a fake logind on a private D-Bus bus standing in for the
// system bus.

#include "desktop/networkwatch.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// Starts a private dbus-daemon and a fake logind script as child processes, then counts how often
// TNetworkWatch emits Reachable. The bus has to come up first, because its address goes both to
// the script and into this process's environment before a watch is created. The sleep test drives
// the script one line at a time through Send and then lets the event loop deliver the signal. The
// reachability rows bypass the bus and call ReachabilityChanged directly.
class TestNetworkWatch : public QObject
{
    Q_OBJECT

    QProcess Bus;
    QProcess Logind;

    // The fake's next line of output; empty when none comes.
    QByteArray Said()
    {
        // One read can bring several lines, so buffered output is checked before waiting for more.
        // A partial line goes round the loop again, with up to ten seconds for each wait.
        while (!Logind.canReadLine())
            if (!Logind.waitForReadyRead(10000)) {
                qWarning() << "fake logind:" << Logind.readAllStandardError();
                return {};
            }
        return Logind.readLine().trimmed();
    }
    [[nodiscard]] bool Send(const QByteArray &Line)
    {
        Logind.write(Line + '\n');
        // The reply keeps test and script in step, but it does not mean the watch has handled the
        // signal yet; callers still have to wait for that.
        return Said() == "sent";
    }

private slots:
    void initTestCase()
    {
        Bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--print-address=1"),
                   QStringLiteral("--nofork")});
        QVERIFY2(Bus.waitForStarted(), "dbus-daemon is missing (scripts/setup.sh installs it)");
        QVERIFY(Bus.waitForReadyRead(5000));
        const QByteArray Address = Bus.readLine().trimmed();
        QVERIFY(!Address.isEmpty());
        // Read by the toolkit when it first connects to the system bus.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", Address);
        Logind.start(QStringLiteral(POSTVANE_PYTHON3),
                     {QStringLiteral(POSTVANE_FAKE_LOGIND), QString::fromUtf8(Address)});
        QVERIFY(Logind.waitForStarted());
        QCOMPARE(Said(), QByteArray("ready"));
    }
    void cleanupTestCase()
    {
        // The fake goes before the bus it is connected to. Each kill is waited for because
        // QProcess warns when it is destroyed with its program still running.
        Logind.kill();
        Logind.waitForFinished();
        Bus.kill();
        Bus.waitForFinished();
    }

    void wakingUpIsReported()
    {
        TNetworkWatch Watch(nullptr);
        QVERIFY(Watch.WatchesSleep());
        qInfo() << "network information backend:" << Watch.Backend();
        QSignalSpy Reachable(&Watch, &TNetworkWatch::Reachable);
        QVERIFY(Send("sleep"));
        QVERIFY(Send("wake"));
        QTRY_COMPARE(Reachable.count(), 1);
        // the sleep signal itself was no reason; one more wake-up is one more report
        QVERIFY(Send("wake"));
        QTRY_COMPARE(Reachable.count(), 2);
        // QTRY_COMPARE stops at the first match, so a surplus report could still be on its way;
        // this pause gives it time to show up.
        QTest::qWait(200);
        QCOMPARE(Reachable.count(), 2);
    }

    void reachabilityChanges_data()
    {
        using R = QNetworkInformation::Reachability;
        QTest::addColumn<QList<R>>("reports");
        QTest::addColumn<int>("reachable");
        QTest::newRow("back online") << QList<R>{R::Disconnected, R::Online} << 1;
        QTest::newRow("online twice") << QList<R>{R::Disconnected, R::Online, R::Online} << 1;
        QTest::newRow("site, then online") << QList<R>{R::Disconnected, R::Site, R::Online} << 1;
        // The first Online gives one report, Local counts as lost, and the second Online gives
        // another: two in all.
        QTest::newRow("lost and back") << QList<R>{R::Disconnected, R::Online, R::Local, R::Online} << 2;
        QTest::newRow("never reachable") << QList<R>{R::Disconnected, R::Local, R::Unknown} << 0;
    }

    void reachabilityChanges()
    {
        QFETCH(QList<QNetworkInformation::Reachability>, reports);
        QFETCH(int, reachable);
        TNetworkWatch Watch(nullptr);
        QSignalSpy Reachable(&Watch, &TNetworkWatch::Reachable);
        for (auto Report : reports)
            Watch.ReachabilityChanged(Report);
        // Compared without waiting, so the signal has to be emitted within ReachabilityChanged
        // itself.
        QCOMPARE(Reachable.count(), reachable);
    }
};

QTEST_GUILESS_MAIN(TestNetworkWatch)
#include "tst_networkwatch.moc"
