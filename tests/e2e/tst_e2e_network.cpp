// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Started without the network, on the real engine: the panes show the engine's error page; when the
// network is reachable again the panes load again and the probe, sent again, decides the sign-in look.

#include "e2emain.h"
#include "realwindow.h"

#include "config/serviceaddresses.h"
#include "desktop/networkwatch.h"

class TestE2eNetwork : public QObject
{
    Q_OBJECT

    TRealWindow W;

    FakeProvider &Provider() { return TRealWindow::Provider(); }
    bool MenuShown() const { return !W.Child(QStringLiteral("PanelMenu"))->isHidden(); }

private slots:
    void cleanup()
    {
        W.Close();
        W.BeforeStart = nullptr;
        Provider().control(QStringLiteral("/down?on=0"));
    }

    void panesComeBackWithTheNetwork_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }

    void panesComeBackWithTheNetwork()
    {
        QFETCH(bool, signedIn);
        W.BeforeStart = [this] { Provider().control(QStringLiteral("/down?on=1")); };
        QVERIFY(W.Open(signedIn));
        // the probe's load ends without an answer: the look is taken as signed in, the pages are error pages
        QTRY_VERIFY_WITH_TIMEOUT(!W.SignIn().FirstCheck(), TRealWindow::Timeout);
        QVERIFY(W.SignIn().SignedIn());
        QTRY_VERIFY_WITH_TIMEOUT(!TRealWindow::Page(W.Pane(1))->isLoading(), TRealWindow::Timeout);
        QCOMPARE(TRealWindow::Requests(Provider().hosts().mail, "/mail/feed/atom"), 0);
        QVERIFY(W.Form->PaneTitle(0) != QLatin1String("Inbox - Fake Mail"));

        Provider().control(QStringLiteral("/down?on=0"));
        W.Child<TNetworkWatch>(QStringLiteral("NetworkWatch1"))
            ->ReachabilityChanged(QNetworkInformation::Reachability::Disconnected);
        W.Child<TNetworkWatch>(QStringLiteral("NetworkWatch1"))
            ->ReachabilityChanged(QNetworkInformation::Reachability::Online);

        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Provider().hosts().mail, "/mail/feed/atom") == 1,
                                 TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!W.SignIn().FirstCheck(), TRealWindow::Timeout);
        QCOMPARE(W.SignIn().SignedIn(), signedIn);
        QTRY_COMPARE_WITH_TIMEOUT(MenuShown(), signedIn, TRealWindow::Timeout);
        if (signedIn) {
            QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(0), QStringLiteral("Inbox - Fake Mail"), TRealWindow::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(1), QStringLiteral("Calendar - Fake"), TRealWindow::Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(3), QStringLiteral("Tasks - Fake"), TRealWindow::Timeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(BeginsWithSignInOrigin(W.Pane(1)->Address()), TRealWindow::Timeout);
            QVERIFY(W.Pane(1)->Visible());
        }
    }

    void aPageThatFailedLaterLoadsAgain()
    {
        QVERIFY(W.Open(true));
        QSignalSpy TasksLoaded(TRealWindow::Page(W.Pane(4)), &QWebEnginePage::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(MenuShown(), TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(3), QStringLiteral("Tasks - Fake"), TRealWindow::Timeout);
        // The tasks page's own load has ended (its title comes before that): only the reload's ends are heard below.
        const auto Loaded = [&TasksLoaded] {
            for (int Load = 0; Load < TasksLoaded.count(); ++Load)
                if (TasksLoaded.at(Load).first().toBool())
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(Loaded(), TRealWindow::Timeout);
        TasksLoaded.clear();
        // the network goes while the tasks pane loads
        Provider().control(QStringLiteral("/down?on=1"));
        W.Pane(4)->Reload();
        QVERIFY(TasksLoaded.wait(TRealWindow::Timeout));
        QCOMPARE(TasksLoaded.takeFirst().first().toBool(), false);
        const int Tasks = TRealWindow::Requests(Provider().hosts().mail, "/tasks/ig");
        const int Feeds = TRealWindow::Requests(Provider().hosts().mail, "/mail/feed/atom");
        const int Inboxes = TRealWindow::Requests(Provider().hosts().mail, "/mail/");
        Provider().control(QStringLiteral("/down?on=0"));
        // the system woke up
        W.Child<TNetworkWatch>(QStringLiteral("NetworkWatch1"))->PrepareForSleep(false);
        QVERIFY(TasksLoaded.wait(TRealWindow::Timeout));
        QCOMPARE(TasksLoaded.takeFirst().first().toBool(), true);
        QCOMPARE(TRealWindow::Requests(Provider().hosts().mail, "/tasks/ig"), Tasks + 1);
        // the panes that had their pages, and the answered probe, are left alone
        QTest::qWait(500);
        QCOMPARE(TRealWindow::Requests(Provider().hosts().mail, "/mail/feed/atom"), Feeds);
        QCOMPARE(TRealWindow::Requests(Provider().hosts().mail, "/mail/"), Inboxes);
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eNetwork, TWebEngine::PrepareProcess)
#include "tst_e2e_network.moc"
