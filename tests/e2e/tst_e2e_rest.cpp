// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Hidden panes resting on the real engine against the fake provider: contacts and tasks give up their
// pages after the rest delay (short here), mail and calendar never do and keep their timers, and a page
// shown again comes back as any load does.

#include "e2emain.h"
#include "fakedesktopbus.h"
#include "realwindow.h"

#include "widgets/image.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>

using namespace std::chrono_literals;
using TState = QWebEnginePage::LifecycleState;

class TestE2eRest : public QObject
{
    Q_OBJECT

    TPrivateBus Bus;
    TFakeDesktop Desktop;
    TRealWindow W;

    static constexpr std::chrono::milliseconds ShortDelay = 1500ms;

    [[nodiscard]] bool OpenSignedIn()
    {
        return W.Open(true) &&
            QTest::qWaitFor([this] { return !W.Child<QWidget>(QStringLiteral("PanelMenu"))->isHidden(); },
                            TRealWindow::Timeout) &&
            QTest::qWaitFor(
                   [this] {
                       return W.Form->PaneTitle(0) == "Inbox - Fake Mail" &&
                           W.Form->PaneTitle(1) == "Calendar - Fake" && W.Form->PaneTitle(2) == "Contacts - Fake" &&
                           W.Form->PaneTitle(3) == "Tasks - Fake";
                   },
                   TRealWindow::Timeout);
    }

    static QWebEnginePage *Page(TCustomChromium *Pane) { return TRealWindow::Page(Pane); }
    static bool Running(qint64 Pid) { return Pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(Pid)); }
    // Waits the delay and a margin, for a state that must not change.
    static void Wait() { QTest::qWait(int(ShortDelay.count()) + 2500); }

private slots:
    void initTestCase()
    {
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY(Desktop.Start());
    }

    void init() { Desktop.Clear(); }
    void cleanup() { W.Close(); }

    void hiddenContactsAreDiscardedAndComeBackWhenShown()
    {
        // The window's own delay (ten minutes by default) is replaced by a short one once the pages are in.
        QVERIFY(OpenSignedIn());
        TCustomChromium *Contacts = W.Pane(3);
        QVERIFY(!Contacts->Visible());
        Contacts->SetZoomFactor(1.5);
        const QUrl Address = Page(Contacts)->url();
        const qint64 Renderer = Page(Contacts)->renderProcessPid();
        QVERIFY(Running(Renderer));
        for (TCustomChromium *Other : {W.Pane(1), W.Pane(2), W.Pane(4)})
            QVERIFY2(Page(Other)->renderProcessPid() != Renderer, "the contacts page shares its renderer");
        QSignalSpy States(Page(Contacts), &QWebEnginePage::lifecycleStateChanged);

        Contacts->SetRest(TPageApplication::Contacts, ShortDelay);
        QTRY_COMPARE_WITH_TIMEOUT(Page(Contacts)->lifecycleState(), TState::Discarded, TRealWindow::Timeout);
        // frozen first, as the engine allows, then discarded: the renderer is gone
        QCOMPARE(States.size(), 2);
        QCOMPARE(States.at(0).at(0).value<TState>(), TState::Frozen);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(Renderer), TRealWindow::Timeout);
        QCOMPARE(Page(Contacts)->renderProcessPid(), 0);
        QCOMPARE(Page(Contacts)->url(), Address);

        // shown again: it loads its address, with the indicator running until the load ends
        const int Before = TRealWindow::Requests(TRealWindow::Provider().hosts().web, QStringLiteral("/contacts_v1/"));
        W.Click(QStringLiteral("imgContacts3"));
        QVERIFY(Contacts->Visible());
        QCOMPARE(Page(Contacts)->lifecycleState(), TState::Active);
        QTRY_VERIFY_WITH_TIMEOUT(W.Child<QTimer>(QStringLiteral("Timer1"))->isActive(), TRealWindow::Timeout);
        QVERIFY(!W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!W.Child<QTimer>(QStringLiteral("Timer1"))->isActive(), TRealWindow::Timeout);
        QVERIFY(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden());
        QCOMPARE(Page(Contacts)->url(), Address);
        QCOMPARE(TRealWindow::Requests(TRealWindow::Provider().hosts().web, QStringLiteral("/contacts_v1/")),
                 Before + 1);
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Contacts - Fake"));
        QVERIFY(Running(Page(Contacts)->renderProcessPid()));
        // at the pane's zoom
        QCOMPARE(Contacts->ZoomFactor(), 1.5);
        QCOMPARE(TRealWindow::Evaluate(Contacts, QStringLiteral("window.devicePixelRatio")).toDouble(), 1.5);
        // shown, it stays active however long it is looked at
        Wait();
        QCOMPARE(Page(Contacts)->lifecycleState(), TState::Active);
    }

    void typedTasksAreOnlyFrozen()
    {
        QVERIFY(OpenSignedIn());
        TCustomChromium *Tasks = W.Pane(4);
        W.Click(QStringLiteral("imgTasks3"));
        QVERIFY(Tasks->Visible());
        QVERIFY(TRealWindow::Evaluate(Tasks,
                                      QStringLiteral("document.body.insertAdjacentHTML('beforeend', "
                                                     "'<form onsubmit=\"return false\"><input id=\"task\"></form>'); "
                                                     "document.getElementById('task').focus(); true"))
                    .toBool());
        QWidget *Input = static_cast<TChromium *>(Tasks)->View()->focusProxy();
        QVERIFY(Input);
        W.Form->activateWindow();
        Input->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Evaluate(Tasks,
                                                       QStringLiteral("document.hasFocus() && "
                                                                      "document.activeElement.id === 'task'"))
                                     .toBool(),
                                 TRealWindow::Timeout);
        QTest::keyClicks(Input, QStringLiteral("Buy milk"));
        QTRY_COMPARE_WITH_TIMEOUT(
            TRealWindow::Evaluate(Tasks, QStringLiteral("document.getElementById('task').value")).toString(),
            QStringLiteral("Buy milk"), TRealWindow::Timeout);
        const qint64 Renderer = Page(Tasks)->renderProcessPid();

        W.Click(QStringLiteral("imgMail3"));
        QVERIFY(!Tasks->Visible());
        Tasks->SetRest(TPageApplication::Tasks, ShortDelay);
        QTRY_COMPARE_WITH_TIMEOUT(Page(Tasks)->lifecycleState(), TState::Frozen, TRealWindow::Timeout);
        Wait();
        QCOMPARE(Page(Tasks)->lifecycleState(), TState::Frozen);
        QVERIFY(Running(Renderer));

        // shown again, the text is still there
        W.Click(QStringLiteral("imgTasks3"));
        QCOMPARE(Page(Tasks)->lifecycleState(), TState::Active);
        QCOMPARE(TRealWindow::Evaluate(Tasks, QStringLiteral("document.getElementById('task').value")).toString(),
                 QStringLiteral("Buy milk"));
        QCOMPARE(Page(Tasks)->renderProcessPid(), Renderer);
    }

    void mailAndCalendarNeverRestAndHiddenMailStillNotifies()
    {
        QVERIFY(OpenSignedIn());
        TCustomChromium *Mail = W.Pane(1);
        TCustomChromium *Calendar = W.Pane(2);
        QSignalSpy MailStates(Page(Mail), &QWebEnginePage::lifecycleStateChanged);
        QSignalSpy CalendarStates(Page(Calendar), &QWebEnginePage::lifecycleStateChanged);
        const qint64 MailRenderer = Page(Mail)->renderProcessPid();
        const qint64 CalendarRenderer = Page(Calendar)->renderProcessPid();
        Mail->SetRest(TPageApplication::Mail, ShortDelay);
        Calendar->SetRest(TPageApplication::Calendar, ShortDelay);
        W.Pane(3)->SetRest(TPageApplication::Contacts, ShortDelay);
        W.Pane(4)->SetRest(TPageApplication::Tasks, ShortDelay);

        // the user looks at tasks; everything else is hidden past the delay
        W.Click(QStringLiteral("imgTasks3"));
        QVERIFY(!Mail->Visible());
        QTRY_COMPARE_WITH_TIMEOUT(Page(W.Pane(3))->lifecycleState(), TState::Discarded, TRealWindow::Timeout);
        Wait();
        QCOMPARE(Page(Mail)->lifecycleState(), TState::Active);
        QCOMPARE(Page(Calendar)->lifecycleState(), TState::Active);
        QCOMPARE(Page(W.Pane(4))->lifecycleState(), TState::Active);

        // new mail in the hidden mail page still reaches the desktop
        QVERIFY(TRealWindow::Evaluate(Mail, QStringLiteral("pvNotify('Ana Ruiz', 'Lunch at 1?', 'm1')")).toBool());
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.Entries(QStringLiteral("Notify")).size(), 1, TRealWindow::Timeout);
        QCOMPARE(Desktop.LastEntry(QStringLiteral("Notify")).value("summary").toString(), QStringLiteral("Ana Ruiz"));
        // and the hidden calendar's too
        QVERIFY(TRealWindow::Evaluate(Calendar, QStringLiteral("pvNotify('Meeting', 'In 10 minutes', 'c1')")).toBool());
        QTRY_COMPARE_WITH_TIMEOUT(Desktop.Entries(QStringLiteral("Notify")).size(), 2, TRealWindow::Timeout);

        QCOMPARE(MailStates.size(), 0);
        QCOMPARE(CalendarStates.size(), 0);
        QCOMPARE(Page(Mail)->renderProcessPid(), MailRenderer);
        QCOMPARE(Page(Calendar)->renderProcessPid(), CalendarRenderer);
    }

    // Reminders and new-mail checks run on the pages' timers: hidden mail and calendar pages keep a timer
    // of a second within a few seconds however long they are hidden, first behind another pane, then with
    // the whole window hidden in the background, over five minutes in all (the engine's own throttling of
    // hidden pages sets in after one minute on Qt 6.8, five on 6.4).
    void hiddenMailAndCalendarKeepTheirTimers()
    {
        QVERIFY(OpenSignedIn());
        const QList<TCustomChromium *> Kept{W.Pane(1), W.Pane(2)};
        const QString Start = QStringLiteral("window.pvTicks = [Date.now()]; "
                                             "setInterval(() => window.pvTicks.push(Date.now()), 1000); true");
        // the largest gap between two ticks, or since the last one, in milliseconds; and the ticks
        const QString Gaps = QStringLiteral("(() => { const t = window.pvTicks.concat([Date.now()]); let m = 0; "
                                            "for (let i = 1; i < t.length; ++i) m = Math.max(m, t[i] - t[i - 1]); "
                                            "return [m, window.pvTicks.length]; })()");
        W.Click(QStringLiteral("imgTasks3"));
        for (TCustomChromium *Pane : Kept) {
            QVERIFY(!Pane->Visible());
            QVERIFY(TRealWindow::Evaluate(Pane, Start).toBool());
        }
        QTest::qWait(90000);
        W.Form->hide();
        QTest::qWait(240000);
        for (TCustomChromium *Pane : Kept) {
            const QVariantList Said = TRealWindow::Evaluate(Pane, Gaps).toList();
            QCOMPARE(Said.size(), 2);
            const QString Seen = QStringLiteral("%1: largest gap %2 ms, %3 ticks in 330 s")
                                     .arg(Pane->Address())
                                     .arg(Said.at(0).toInt())
                                     .arg(Said.at(1).toInt());
            qInfo("%s", qPrintable(Seen));
            QVERIFY2(Said.at(0).toInt() < 5000, qPrintable(Seen));
            QCOMPARE(Page(Pane)->lifecycleState(), TState::Active);
        }
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eRest, TWebEngine::PrepareProcess)
#include "tst_e2e_rest.moc"
