// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The load progress indicator on fake panes: its two states, what starts and stops it, and where the bar
// sits in the status bar.

#include "config/servicehosts.h"
#include "windowfixture.h"

#include "widgets/statusbar.h"

#include <QHelpEvent>
#include <QProgressBar>
#include <QToolTip>
#include <QTimer>

using TFrom = TFakeChromium::TFrom;

// The indicator has no state object to ask, so the tests read it from three widgets together:
// Timer1, ProgressBar1 and the first status bar panel. Load events are sent through the fake panes
// and timer ticks are made by hand.
class TestProgress : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // Takes the timer as the truth and checks that the bar's visibility, the panel text and, when
    // idle, the value of 0 agree with it. Tests that leave another text in the panel have to look
    // at the widgets directly.
    bool Running() const
    {
        const bool On = W.Child<QTimer>(QStringLiteral("Timer1"))->isActive();
        // The comparison macros leave the enclosing function with a plain return, which a function
        // returning bool does not allow, hence the lambda. A failed check marks the test as failed
        // but still lets Running() return.
        [&] {
            QCOMPARE(!W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden(), On);
            QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0),
                     On ? QStringLiteral("Loading...") : QString());
            if (!On)
                QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 0);
        }();
        return On;
    }

    // Calls the timer's handler directly, so the bar's value follows from the number of calls and
    // not from the time that has passed.
    void Tick(int Times)
    {
        for (int I = 0; I < Times; ++I)
            W.Form->Timer1Timer(W.Child<QTimer>(QStringLiteral("Timer1")));
    }

    // Ends the start-up probe as signed in, as the calendar pane's arrival at the feed does.
    void ReachSignedIn() { W.Calendar()->Arrive(QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/feed/atom")); }

private slots:
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    void runsFromTheStart()
    {
        QVERIFY(Running());
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->parentWidget(),
                 W.Child<TStatusBar>(QStringLiteral("StatusBar1")));
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelStyle(1), TStatusBar::TPanelStyle::OwnerDraw);
        QCOMPARE(W.Child<QTimer>(QStringLiteral("Timer1"))->interval(), 10);
        // One tick is one step of the bar: three ticks from 0 give 3.
        Tick(3);
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 3);
        // the visible mail pane's first main-frame load end stops it
        W.Mail()->LoadEnd();
        QVERIFY(!Running());
    }

    void cacheThatCannotBeKeptIsSaidOnceAfterTheFirstLoad()
    {
        // Builds once more after init(), this time with a callback that gives the fake engine a
        // cache problem to report.
        W.Build([](TFakeEngine &Engine) { Engine.CacheProblemText = QStringLiteral("/w/cache is not a folder"); });
        const auto Text = [this] { return W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0); };
        QCOMPARE(Text(), QStringLiteral("Loading..."));
        W.Mail()->LoadStart();
        QCOMPARE(Text(), QStringLiteral("Loading..."));
        W.Mail()->LoadEnd();
        QCOMPARE(Text(), QStringLiteral("Cannot keep the sign-in: /w/cache is not a folder"));
        // Running() would fail here, because it expects an empty panel while idle and the panel
        // now holds the message.
        QVERIFY(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden());
        // said once: the next load and its end leave the usual texts
        W.Mail()->LoadStart();
        QVERIFY(Running());
        W.Mail()->LoadEnd();
        QVERIFY(!Running());
    }

    void longLoadHoldsTheBarFull()
    {
        // 150 ticks are 50 more than the bar has room for. The value stays at 100 and does not
        // wrap round, and the timer runs on until the load ends.
        Tick(150);
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 100);
        QVERIFY(W.Child<QTimer>(QStringLiteral("Timer1"))->isActive());
        W.Mail()->LoadEnd();
        QVERIFY(!Running());
    }

    void loadStartOfTheVisiblePaneContinuesFromWhereTheBarIs()
    {
        // A load start while the indicator runs must not throw the bar back: 40 stays 40. After a
        // load end the value is 0, so the next start begins there.
        Tick(40);
        W.Mail()->LoadStart();
        QVERIFY(Running());
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 40);

        W.Mail()->LoadEnd();
        W.Mail()->LoadStart();
        QVERIFY(Running());
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 0);
    }

    void eventsThatDoNotConcernTheVisiblePageChangeNothing_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<TFrom>("from");
        QTest::newRow("hidden pane") << 3 << TFrom::MainFrame;
        QTest::newRow("pop-up of the visible pane") << 1 << TFrom::Popup;
        QTest::newRow("sub-frame of the visible pane") << 1 << TFrom::SubFrame;
        QTest::newRow("no browser") << 1 << TFrom::NoBrowser;
    }

    // The same event is sent twice over: its load end while the indicator runs, and its load start
    // while it is idle. Neither may change anything.
    void eventsThatDoNotConcernTheVisiblePageChangeNothing()
    {
        QFETCH(int, pane);
        QFETCH(TFrom, from);
        TFakeChromium *Pane = W.Pane(pane);

        Pane->LoadEnd(from); // does not stop the running indicator
        QVERIFY(Running());
        // A main-frame load end of the visible pane does stop the indicator, which makes the idle
        // state for the second half.
        W.Mail()->LoadEnd();
        Pane->LoadStart(from); // does not start it
        QVERIFY(!Running());
    }

    void loadEndWhileIdleKeepsTheStatusText()
    {
        W.Mail()->LoadEnd();
        // Stands for a text that another part of the window has put in the panel. A load end
        // clears the panel only if the indicator was running; a load start overwrites it in either
        // case.
        W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->SetPanelText(0, QStringLiteral("Download complete"));
        W.Mail()->LoadEnd();
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), QStringLiteral("Download complete"));
        W.Mail()->LoadStart();
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), QStringLiteral("Loading..."));
        W.Mail()->LoadEnd();
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), QString());
    }

    void loadEndsOfEveryVisiblePaneStopIt_data()
    {
        QTest::addColumn<int>("pane");
        QTest::newRow("calendar") << 2;
        QTest::newRow("contacts") << 3;
        QTest::newRow("tasks") << 4;
    }

    void loadEndsOfEveryVisiblePaneStopIt()
    {
        QFETCH(int, pane);
        // The probe has to be over first, because until then a load end of the calendar pane is
        // taken as the probe's answer.
        ReachSignedIn();
        // Stops the indicator that runs from the start, so that Running() after LoadStart() below
        // is due to the pane under test.
        W.Mail()->LoadEnd();
        TFakeChromium *Pane = W.Pane(pane);
        W.Pane(1)->hide();
        Pane->show();
        Pane->LoadStart();
        QVERIFY(Running());
        Pane->LoadEnd();
        QVERIFY(!Running());
    }

    void barStaysInsideItsPanelOnResize_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("as designed") << QSize(1016, 566);
        QTest::newRow("wider") << QSize(1500, 700);
        QTest::newRow("narrower") << QSize(640, 480);
    }

    void barStaysInsideItsPanelOnResize()
    {
        QFETCH(QSize, client);
        W.Show();
        W.Form->resize(client);
        // The resize reaches the status bar through the event loop, so its width is waited for.
        QTRY_COMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->width(), client.width());
        // Paints at once, so that the geometry read next is the one that stands after the status
        // bar has been drawn at its new width.
        W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->repaint();
        const QRect Panel = W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelRect(1);
        const QRect Bar = W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->geometry();
        QCOMPARE(Bar.topLeft(), Panel.topLeft());
        QCOMPARE(Bar.height(), Panel.height());
        // The bar leaves 15 pixels free at the panel's right end. QRect::right() is left + width -
        // 1, so with a width of 1016 the panel ends at 1015 and the bar at 1000.
        QCOMPARE(Bar.right(), Panel.right() - 15);
        QCOMPARE(Panel.right(), W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->width() - 1);
    }

    void statusTextCutShortShowsWholeAsToolTip()
    {
        W.Show();
        TStatusBar *Bar = W.Child<TStatusBar>(QStringLiteral("StatusBar1"));
        const QPoint InPanel0 = Bar->PanelRect(0).center();
        // Sends the help event that Qt makes when the mouse rests, without moving a mouse, and
        // gives back the text shown, or an empty string when no tip is visible.
        const auto ToolTipAt = [Bar](QPoint At) {
            QHelpEvent Help(QEvent::ToolTip, At, Bar->mapToGlobal(At));
            QCoreApplication::sendEvent(Bar, &Help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The short text goes first, so that a tip left over from the long one cannot be mistaken
        // for its own.
        Bar->SetPanelText(0, QStringLiteral("Loading..."));
        QCOMPARE(ToolTipAt(InPanel0), QString()); // it fits
        const QString Long =
            QStringLiteral("Download failed: No space left on device (/home/user/Downloads/report.pdf)");
        Bar->SetPanelText(0, Long);
        QCOMPARE(ToolTipAt(InPanel0), Long);
    }

    void idleWindowDoesNotTick()
    {
        W.Mail()->LoadEnd();
        QVERIFY(!W.Child<QTimer>(QStringLiteral("Timer1"))->isActive());
        // 50 ms is five intervals of the 10 ms timer, so a timer that was still running would have
        // moved the bar from 0.
        QTest::qWait(50);
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 0);
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
