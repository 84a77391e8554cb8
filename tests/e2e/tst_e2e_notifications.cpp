// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// New mail reaching the user on the real engine against the fake provider, with a private session bus
// and the fake desktop on it: the pages' notifications on the notification service and back, and the
// unread count from the mail page's titles.

#include "e2emain.h"
#include "fakedesktopbus.h"
#include "realwindow.h"

#include "desktop/notificationbound.h"
#include "widgets/image.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSystemTrayIcon>

#include <set>

class TestE2eNotifications : public QObject
{
    Q_OBJECT

    TPrivateBus Bus;
    TFakeDesktop Desktop;
    TRealWindow W;

    FakeProvider &Provider() { return TRealWindow::Provider(); }

    [[nodiscard]] bool OpenSignedIn()
    {
        return W.Open(true) &&
            QTest::qWaitFor([this] { return !W.Child(QStringLiteral("PanelMenu"))->isHidden(); },
                            TRealWindow::Timeout) &&
            QTest::qWaitFor([this] { return W.Form->windowTitle() == "TORVEN POSTVANE - Inbox - Fake Mail"; },
                            TRealWindow::Timeout) &&
            QTest::qWaitFor([this] { return W.Form->PaneTitle(1) == "Calendar - Fake"; }, TRealWindow::Timeout);
    }

    // What the page of Pane heard of its notifications.
    static QStringList PageEvents(TCustomChromium *Pane)
    {
        return TRealWindow::Evaluate(Pane, QStringLiteral("pvEvents")).toStringList();
    }

    int Calls(const QString &Name) const { return int(Desktop.Entries(Name).size()); }
    uint LastId(const QString &Name) const { return uint(Desktop.LastEntry(Name).value("id").toInteger()); }

    QSystemTrayIcon *Tray() const { return W.Form->findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon")); }

private slots:
    void initTestCase()
    {
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY(Desktop.Start());
    }

    void init() { Desktop.Clear(); }

    void cleanup()
    {
        W.Close();
        if (!Desktop.Running())
            QVERIFY(Desktop.Start());
    }

    void mailNotificationLeadsBackToTheMailPane()
    {
        QVERIFY(OpenSignedIn());
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), "pvNotify('Ana Ruiz', 'Lunch at 1?', 'm1')").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Notify"), 1, TRealWindow::Timeout);
        const QJsonObject Notify = Desktop.LastEntry("Notify");
        QCOMPARE(Notify.value("app").toString(), QStringLiteral("TORVEN Postvane"));
        QCOMPARE(Notify.value("summary").toString(), QStringLiteral("Ana Ruiz"));
        QCOMPARE(Notify.value("body").toString(), QStringLiteral("Lunch at 1?"));
        QCOMPARE(Notify.value("hints").toObject().value("desktop-entry").toString(), QStringLiteral("postvane"));
        QCOMPARE(Notify.value("hints").toObject().value("image-data").toString(), QStringLiteral("48x48"));
        // granted without asking the user, and shown
        QCOMPARE(TRealWindow::Evaluate(W.Pane(1), "Notification.permission").toString(), QStringLiteral("granted"));
        QTRY_VERIFY_WITH_TIMEOUT(PageEvents(W.Pane(1)).contains("show:m1"), TRealWindow::Timeout);

        // chosen on the desktop while the user is in another pane
        W.Click(QStringLiteral("imgCalendar3"));
        QVERIFY(W.Pane(2)->Visible());
        Desktop.InvokeAction(LastId("Notify"));
        QTRY_VERIFY_WITH_TIMEOUT(W.Pane(1)->Visible(), TRealWindow::Timeout);
        QVERIFY(!W.Pane(2)->Visible());
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"));
        QTRY_VERIFY_WITH_TIMEOUT(PageEvents(W.Pane(1)).contains("click:m1"), TRealWindow::Timeout);

        // the page closes it: it leaves the desktop
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), "pvCloseNotification('m1')").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(Calls("CloseNotification"), 1, TRealWindow::Timeout);
        QCOMPARE(LastId("CloseNotification"), LastId("Notify"));
    }

    void aTagReplacesAndTheDesktopClosesIt()
    {
        QVERIFY(OpenSignedIn());
        TRealWindow::Evaluate(W.Pane(1), "pvNotify('1 new message', 'From Ana', 'inbox')");
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Notify"), 1, TRealWindow::Timeout);
        TRealWindow::Evaluate(W.Pane(1), "pvNotify('2 new messages', 'From Ana and Joan', 'inbox')");
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Notify"), 2, TRealWindow::Timeout);
        const QJsonArray Notify = Desktop.Entries("Notify");
        QCOMPARE(Notify.at(1).toObject().value("replaces").toInteger(),
                 Notify.at(0).toObject().value("id").toInteger());
        QCOMPARE(Notify.at(1).toObject().value("summary").toString(), QStringLiteral("2 new messages"));

        // dismissed on the desktop: the page hears it closed
        Desktop.Dismiss(LastId("Notify"));
        QTRY_VERIFY_WITH_TIMEOUT(PageEvents(W.Pane(1)).contains("close:inbox"), TRealWindow::Timeout);
        QCOMPARE(Calls("CloseNotification"), 0);
    }

    void calendarNotificationLeadsToTheCalendarPane()
    {
        QVERIFY(OpenSignedIn());
        QVERIFY(W.Pane(1)->Visible());
        TRealWindow::Evaluate(W.Pane(2), "pvNotify('Meeting', 'In 10 minutes', 'c1')");
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Notify"), 1, TRealWindow::Timeout);
        Desktop.InvokeAction(LastId("Notify"));
        QTRY_VERIFY_WITH_TIMEOUT(W.Pane(2)->Visible(), TRealWindow::Timeout);
        QVERIFY(!W.Pane(1)->Visible());
        QVERIFY(W.Child<QLabel>(QStringLiteral("lblCalendar"))->font().bold());
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Calendar - Fake"));
        QTRY_VERIFY_WITH_TIMEOUT(PageEvents(W.Pane(2)).contains("click:c1"), TRealWindow::Timeout);
    }

    void aPagesFloodIsBounded()
    {
        QVERIFY(OpenSignedIn());
        constexpr int Flood = 60;
        QVERIFY(TRealWindow::Evaluate(
                    W.Pane(1),
                    QStringLiteral("for (var i = 0; i < %1; ++i) pvNotify('Mail ' + i, 'From Ana', 'f' + i); "
                                   "true")
                        .arg(Flood))
                    .toBool());
        const int Bound = TNotificationBound::AtOnce;
        // the engine hands them over as the page raises them, over a second or more: whatever the pace,
        // the pane keeps its newest few on the desktop, and the rest are closed for the page
        const auto Closes = [this] {
            return int(PageEvents(W.Pane(1)).filter(QRegularExpression(QStringLiteral("^close:f"))).size());
        };
        QTRY_COMPARE_WITH_TIMEOUT(Closes(), Flood - Bound, TRealWindow::Timeout);
        // each one shown on its own or counted in the summary, which comes up to date
        const QRegularExpression Summary(QStringLiteral("^(\\d+) new notifications?$"));
        const auto Told = [&] {
            int Individual = 0, Folded = 0;
            for (const QJsonValue &Notify : Desktop.Entries("Notify")) {
                const auto Match = Summary.match(Notify.toObject().value("summary").toString());
                if (Match.hasMatch())
                    Folded = Match.captured(1).toInt();
                else
                    ++Individual;
            }
            return Individual + Folded;
        };
        QTRY_COMPARE_WITH_TIMEOUT(Told(), Flood, TRealWindow::Timeout);
        QTest::qWait(TNotificationBound::SummaryInterval + 500); // nothing more comes
        QCOMPARE(Told(), Flood);
        // never more on the desktop at once than the bound and the summary
        std::set<qint64> Open;
        size_t MostOpen = 0;
        for (const QJsonValue &Entry : Desktop.Record()) {
            const QJsonObject Call = Entry.toObject();
            if (Call.value("call").toString() == QLatin1String("Notify"))
                Open.insert(Call.value("id").toInteger());
            else if (Call.value("call").toString() == QLatin1String("CloseNotification"))
                Open.erase(Call.value("id").toInteger());
            MostOpen = std::max(MostOpen, Open.size());
        }
        QVERIFY2(MostOpen <= size_t(Bound + 1), qPrintable(QString::number(MostOpen)));
        QVERIFY2(Calls("Notify") < Flood / 2, qPrintable(QString::number(Calls("Notify"))));
        QCOMPARE(PageEvents(W.Pane(1)).filter(QRegularExpression(QStringLiteral("^show:f"))).size(), Flood);
        // the summary leads to the mail pane
        W.Click(QStringLiteral("imgCalendar3"));
        uint SummaryId = 0;
        for (const QJsonValue &Notify : Desktop.Entries("Notify"))
            if (Summary.match(Notify.toObject().value("summary").toString()).hasMatch())
                SummaryId = uint(Notify.toObject().value("id").toInteger());
        QVERIFY(SummaryId);
        Desktop.InvokeAction(SummaryId);
        QTRY_VERIFY_WITH_TIMEOUT(W.Pane(1)->Visible(), TRealWindow::Timeout);
    }

    void noServiceOnTheBus()
    {
        Desktop.Stop();
        QVERIFY(OpenSignedIn());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("(?i)d-?bus|notif")));
        TRealWindow::Evaluate(W.Pane(1), "pvNotify('Ana Ruiz', 'Lunch at 1?', 'm1')");
        // nothing to show it on: the page hears it closed, and the window goes on as before
        QTRY_VERIFY_WITH_TIMEOUT(PageEvents(W.Pane(1)).contains("close:m1"), TRealWindow::Timeout);
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"));
        W.Click(QStringLiteral("imgCalendar3"));
        QVERIFY(W.Pane(2)->Visible());
    }

    void unreadCountFromTheMailPagesOwnTitles()
    {
        QVERIFY(OpenSignedIn());
        Provider().control(QStringLiteral("/unread?count=3"));
        W.Pane(1)->Reload();
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox (3) - Fake Mail"),
                                  TRealWindow::Timeout);
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 3 unread"));
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Update"), 1, TRealWindow::Timeout);
        QCOMPARE(Desktop.LastEntry("Update").value("count").toInteger(), 3);
        QCOMPARE(Desktop.LastEntry("Update").value("count-visible").toBool(), true);
        QCOMPARE(Desktop.LastEntry("Update").value("uri").toString(), QStringLiteral("application://postvane.desktop"));

        // a pop-up's title ("Popup - Fake Mail", no count) is not the mail page's
        TRealWindow::Evaluate(W.Pane(1), "window.open('/mail/popup', 'pv'); true");
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Popup(QStringLiteral("Popup - Fake Mail")), TRealWindow::Timeout);
        QCOMPARE(W.Form->PaneTitle(0), QStringLiteral("Popup - Fake Mail")); // stored for the caption as before
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 3 unread"));

        // the count changes with the page's title
        Provider().control(QStringLiteral("/unread?count=0"));
        W.Pane(1)->Reload();
        QTRY_COMPARE_WITH_TIMEOUT(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 0 unread"),
                                  TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Update"), 2, TRealWindow::Timeout);
        QCOMPARE(Desktop.LastEntry("Update").value("count-visible").toBool(), false);
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eNotifications, TWebEngine::PrepareProcess)
#include "tst_e2e_notifications.moc"
