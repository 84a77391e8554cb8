// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The network coming back (or the system waking up) on fake panes: failed pages load again, and a probe
// that never got an answer is sent again so that it decides the sign-in look.

#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "window/applications.h"
#include "desktop/networkwatch.h"
#include "window/loadretry.h"

using TReachability = QNetworkInformation::Reachability;

class TestNetwork : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    void SignIn()
    {
        W.Calendar()->Arrive(ServiceAddress::Feed());
        QVERIFY(!W.SignIn().FirstCheck() && W.SignIn().SignedIn());
        W.Engine->Journal.clear();
    }
    // The platform's report, after a known start: the network was down.
    void Report(TReachability Reachability)
    {
        W.Child<TNetworkWatch>(QStringLiteral("NetworkWatch1"))->ReachabilityChanged(TReachability::Disconnected);
        W.Child<TNetworkWatch>(QStringLiteral("NetworkWatch1"))->ReachabilityChanged(Reachability);
    }
    QList<int> FailedReloads() const
    {
        return {W.Mail()->FailedReloads, W.Calendar()->FailedReloads, W.Contacts()->FailedReloads,
                W.Tasks()->FailedReloads};
    }

private slots:
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    void failedPanesLoadAgain_data()
    {
        QTest::addColumn<TReachability>("reachability");
        QTest::addColumn<bool>("reload");
        QTest::newRow("online") << TReachability::Online << true;
        QTest::newRow("site only (a portal)") << TReachability::Site << true;
        QTest::newRow("local network only") << TReachability::Local << false;
        QTest::newRow("still disconnected") << TReachability::Disconnected << false;
        QTest::newRow("unknown") << TReachability::Unknown << false;
    }

    void failedPanesLoadAgain()
    {
        QFETCH(TReachability, reachability);
        QFETCH(bool, reload);
        SignIn();
        W.Mail()->FailToArrive(ServiceApps()[0].Address());
        W.Contacts()->FailToArrive(ServiceApps()[2].Address());
        W.Tasks()->Arrive(ServiceApps()[3].Address());
        Report(reachability);
        QCOMPARE(FailedReloads(), reload ? QList<int>({1, 0, 1, 0}) : QList<int>({0, 0, 0, 0}));
        QVERIFY(W.Engine->Journal.isEmpty()); // the probe had its answer
        QVERIFY(!W.SignIn().FirstCheck() && W.SignIn().SignedIn());
    }

    void onlyAChangeCounts()
    {
        SignIn();
        Report(TReachability::Online);
        W.Mail()->FailToArrive(ServiceApps()[0].Address());
        W.Child<TNetworkWatch>(QStringLiteral("NetworkWatch1"))->ReachabilityChanged(TReachability::Online);
        QCOMPARE(W.Mail()->FailedReloads, 0);
    }

    void wakingUpCounts_data()
    {
        QTest::addColumn<bool>("sleeping");
        QTest::newRow("woken up") << false;
        QTest::newRow("going to sleep") << true;
    }

    void wakingUpCounts()
    {
        QFETCH(bool, sleeping);
        SignIn();
        W.Mail()->FailToArrive(ServiceApps()[0].Address());
        W.Child<TNetworkWatch>(QStringLiteral("NetworkWatch1"))->PrepareForSleep(sleeping);
        QCOMPARE(W.Mail()->FailedReloads, sleeping ? 0 : 1);
    }

    void unansweredProbeIsSentAgain_data()
    {
        QTest::addColumn<int>("shownPane"); // the pane the user looks at when the network comes back
        QTest::addColumn<bool>("signedIn"); // the probe's second answer
        QTest::newRow("signed in, on mail") << 1 << true;
        QTest::newRow("signed out, on mail") << 1 << false;
        QTest::newRow("signed out, on calendar") << 2 << false;
        QTest::newRow("signed in, on tasks") << 4 << true;
    }

    void unansweredProbeIsSentAgain()
    {
        QFETCH(int, shownPane);
        QFETCH(bool, signedIn);
        W.Show();
        // started without network: the probe's load ends with no answer, the inbox's too
        W.Mail()->FailToArrive(ServiceApps()[0].Address());
        W.Calendar()->FailToArrive(ServiceAddress::Feed());
        QVERIFY(!W.SignIn().FirstCheck() && W.SignIn().SignedIn());
        W.Pane(1)->hide();
        W.Pane(shownPane)->show();
        W.Engine->Journal.clear();

        Report(TReachability::Online);
        QVERIFY(W.SignIn().FirstCheck() && W.SignIn().SignedIn());
        QCOMPARE(W.Engine->Journal, QStringList{QStringLiteral("crm2 ") + ServiceAddress::Feed()});
        QCOMPARE(W.Mail()->FailedReloads, 1);

        if (!signedIn)
            QVERIFY(!W.Calendar()->AuthCredentials());
        W.Calendar()->Arrive(ServiceAddress::Feed());
        QVERIFY(!W.SignIn().FirstCheck());
        QCOMPARE(W.SignIn().SignedIn(), signedIn);
        QCOMPARE(W.Child(QStringLiteral("PanelMenu"))->isVisibleTo(W.Form.get()), signedIn);
        // a pane is always shown: the mail pane when the look turned signed-out
        QVERIFY(W.Pane(1)->Visible() || W.Pane(shownPane)->Visible());
        if (!signedIn)
            QVERIFY(W.Pane(1)->Visible());

        // answered now: the next return of the network sends no probe
        W.Engine->Journal.clear();
        Report(TReachability::Online);
        QVERIFY(!W.Engine->Journal.contains(QStringLiteral("crm2 ") + ServiceAddress::Feed()));
    }

    // A load with no answer while the system reports nothing (the provider out of reach, a drop it never
    // reported) makes a retry due; a load with an answer does not; the network's return loads the failed
    // pages at once and the retry's pause starts afresh.
    void loadWithNoAnswerIsTriedAgain()
    {
        SignIn();
        auto *Retry = W.Child<TLoadRetry>(QStringLiteral("LoadRetry1"));
        W.Tasks()->Arrive(ServiceApps()[3].Address());
        QVERIFY(!Retry->Due());
        W.Mail()->FailToArrive(ServiceApps()[0].Address());
        QVERIFY(Retry->Due());
        QCOMPARE(Retry->Pause(), TLoadRetry::FirstPause);
        Report(TReachability::Online);
        QVERIFY(!Retry->Due());
        QCOMPARE(FailedReloads(), QList<int>({1, 0, 0, 0}));
    }

    void pendingProbeIsLeftAlone()
    {
        Report(TReachability::Online);
        QVERIFY(W.SignIn().FirstCheck());
        QVERIFY(W.Engine->Journal.count(QStringLiteral("crm2 ") + ServiceAddress::Feed()) == 1);
    }
};

QTEST_MAIN(TestNetwork)
#include "tst_network.moc"
