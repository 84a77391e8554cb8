// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop outside the window, on a private session bus with a fake notification service and dock:
// the pages' notifications, the launcher's count and the tray icon, on fake panes.

#include "confighome.h"
#include "windowfixture.h"

#include "desktop/desktopnotifications.h"
#include "desktop/launcherentry.h"
#include "fakedesktopbus.h"
#include "platform/activationtoken.h"
#include "widgets/image.h"
#include "config/serviceaddresses.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSystemTrayIcon>

#include <set>

namespace {

// What a page heard of its notification, and the notification itself while the window keeps it.
struct TPageSide
{
    QStringList Events;
    IWebNotification *Notification = nullptr; // null once the window has let go of it
};

class TFakeNotification final : public IWebNotification
{
public:
    TFakeNotification(std::shared_ptr<TPageSide> Page, QString Origin, QString Title, QString Message, QString Tag)
        : FPage(std::move(Page)), FOrigin(std::move(Origin)), FTitle(std::move(Title)), FMessage(std::move(Message)),
          FTag(std::move(Tag))
    {
        FPage->Notification = this;
    }
    ~TFakeNotification() override { FPage->Notification = nullptr; }

    QString Origin() const override { return FOrigin; }
    QString Title() const override { return FTitle; }
    QString Message() const override { return FMessage; }
    QString Tag() const override { return FTag; }
    void Shown() override { FPage->Events << QStringLiteral("show"); }
    void Clicked() override { FPage->Events << QStringLiteral("click"); }
    void Closed() override { FPage->Events << QStringLiteral("close"); }

private:
    std::shared_ptr<TPageSide> FPage;
    QString FOrigin, FTitle, FMessage, FTag;
};

QString Https(const QString &Host) { return QStringLiteral("https://") + Host; }

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

    TPrivateBus Bus;
    TFakeDesktop Desktop;
    TWindowFixture W;
    TConfigHome Config;

    void SignIn() { W.Calendar()->Arrive(ServiceAddress::Feed()); }

    // A page of Origin raises a notification.
    std::shared_ptr<TPageSide> Raise(const QString &Origin, const QString &Title = QStringLiteral("New mail"),
                                     const QString &Message = QStringLiteral("From Ana"), const QString &Tag = {})
    {
        auto Page = std::make_shared<TPageSide>();
        W.Engine->OnNotification(std::make_unique<TFakeNotification>(Page, Origin, Title, Message, Tag));
        return Page;
    }

    // The id the service gave the Index-th notification it was asked to show.
    uint NotifyId(int Index) const
    {
        return uint(Desktop.Entries(QStringLiteral("Notify")).at(Index).toObject().value("id").toInteger());
    }
    int Calls(const QString &Name) const { return int(Desktop.Entries(Name).size()); }

    // Waits until the window has heard every signal the service sent so far: the service's signals
    // arrive in order, and the close of a notification raised now comes after them.
    void Settle()
    {
        const int Before = Calls(QStringLiteral("Notify"));
        const auto Sentinel = Raise(Https(ServiceAddress::MailHost()), QStringLiteral("sentinel"));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), Before + 1);
        Desktop.Dismiss(NotifyId(Before));
        QTRY_VERIFY(Sentinel->Events.contains(QStringLiteral("close")));
    }

    QSystemTrayIcon *Tray() const { return W.Form->findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon")); }
    QAction *TrayAction(const char *Name) const
    {
        return Tray()->contextMenu()->findChild<QAction *>(QLatin1String(Name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(Desktop.Start());
        // The placement goes to a settings file of the test's own.
        QVERIFY(Config.Make());
    }

    void init()
    {
        Desktop.Clear();
        Desktop.SetCloseAtOnce(false);
        W.Build();
        W.Show();
    }

    void cleanup()
    {
        W.TearDown();
        if (!Desktop.Running())
            QVERIFY(Desktop.Start());
    }

    void notificationReachesTheDesktop()
    {
        SignIn();
        const auto Page = Raise(Https(ServiceAddress::MailHost()), QStringLiteral("Ana Ruiz"),
                                QStringLiteral("Lunch <b>at</b> 1 & bring \"it\""));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        const QJsonObject Notify = Desktop.LastEntry(QStringLiteral("Notify"));
        QCOMPARE(Notify.value("app").toString(), QStringLiteral("TORVEN Postvane"));
        QCOMPARE(Notify.value("summary").toString(), QStringLiteral("Ana Ruiz"));
        // the service reads markup in the body, so the page's text is escaped for it
        QCOMPARE(Notify.value("body").toString(),
                 QStringLiteral("Lunch &lt;b&gt;at&lt;/b&gt; 1 &amp; bring &quot;it&quot;"));
        QCOMPARE(Notify.value("replaces").toInt(), 0);
        QCOMPARE(Notify.value("expire").toInt(), -1);
        QVERIFY(Notify.value("actions").toArray().contains(QStringLiteral("default")));
        const QJsonObject Hints = Notify.value("hints").toObject();
        QCOMPARE(Hints.value("desktop-entry").toString(), QStringLiteral("postvane"));
        QCOMPARE(Hints.value("image-data").toString(), QStringLiteral("48x48")); // the program's icon
        QCOMPARE(Page->Events, QStringList{QStringLiteral("show")});
        QVERIFY(Page->Notification); // kept while it is shown
    }

    void aTagReplacesTheEarlierNotification()
    {
        SignIn(); // the two origins are two panes, each within the bound of notifications a second
        const QString Mail = Https(ServiceAddress::MailHost()), Web = Https(ServiceAddress::WebHost());
        const auto First = Raise(Mail, QStringLiteral("1 new"), {}, QStringLiteral("inbox"));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        const auto Second = Raise(Mail, QStringLiteral("2 new"), {}, QStringLiteral("inbox"));
        const auto OtherOrigin = Raise(Web, QStringLiteral("Meeting"), {}, QStringLiteral("inbox"));
        const auto Untagged = Raise(Mail, QStringLiteral("Untagged"));
        // a replacement raised before the service has given the first one its id waits for that id
        const auto Quick1 = Raise(Web, QStringLiteral("a"), {}, QStringLiteral("quick"));
        const auto Quick2 = Raise(Web, QStringLiteral("b"), {}, QStringLiteral("quick"));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 6);

        std::map<QString, QJsonObject> BySummary;
        for (const QJsonValue &Notify : Desktop.Entries(QStringLiteral("Notify")))
            BySummary[Notify.toObject().value("summary").toString()] = Notify.toObject();
        const auto Id = [&BySummary](const char *Summary) {
            return BySummary[QLatin1String(Summary)].value("id").toInteger();
        };
        const auto Replaces = [&BySummary](const char *Summary) {
            return BySummary[QLatin1String(Summary)].value("replaces").toInteger();
        };
        QCOMPARE(Replaces("1 new"), 0);
        QCOMPARE(Replaces("2 new"), Id("1 new"));
        QCOMPARE(Id("2 new"), Id("1 new"));
        QCOMPARE(Replaces("Meeting"), 0); // the same tag, another origin
        QCOMPARE(Replaces("Untagged"), 0);
        QCOMPARE(Replaces("a"), 0);
        QCOMPARE(Replaces("b"), Id("a"));
        QVERIFY(!First->Notification); // the replaced one is let go, without a close of its own
        QVERIFY(!First->Events.contains(QStringLiteral("close")));
        QVERIFY(Second->Notification && OtherOrigin->Notification && Untagged->Notification && Quick2->Notification);
        QCOMPARE(Calls(QStringLiteral("CloseNotification")), 0);
    }

    void choosingItShowsItsPane_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("calendarAt"); // where the calendar pane is; empty: its application
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("shown");

        const QString Mail = Https(ServiceAddress::MailHost()), Web = Https(ServiceAddress::WebHost());
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("mail") << true << QString() << Mail << "crm1";
        QTest::newRow("calendar") << true << QString() << Web << "crm2";
        QTest::newRow("calendar, host in another case") << true << QString() << Web.toUpper().replace("HTTPS", "https") << "crm2";
        QTest::newRow("contacts while calendar is elsewhere") << true << ServiceAddress::SignInOrigin() + "/x" << Web << "crm3";
        QTest::newRow("tasks shares the mail host") << true << QString() << Mail << "crm1";
        QTest::newRow("an origin no pane shows") << true << QString() << Https(ServiceAddress::AccountHost()) << "crm1";
        QTest::newRow("another port") << true << QString() << Web + ":8443" << "crm1";
        QTest::newRow("signed out, calendar") << false << QString() << Web << "crm1";
        // clang-format on
    }

    void choosingItShowsItsPane()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, calendarAt);
        QFETCH(QString, origin);
        QFETCH(QString, shown);
        if (signedIn) {
            SignIn();
            if (!calendarAt.isEmpty())
                W.Calendar()->Url = calendarAt;
            W.Click(QStringLiteral("imgTasks3")); // the user is elsewhere
        }
        const auto Page = Raise(origin, QStringLiteral("Reminder"));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        W.Form->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(W.Form->isMinimized());

        Desktop.InvokeAction(NotifyId(0));
        QTRY_VERIFY(Page->Events.contains(QStringLiteral("click")));
        QCOMPARE(W.VisiblePanes(), QStringList{shown});
        QVERIFY(!W.Form->isMinimized());
        QTRY_VERIFY(W.Form->isActiveWindow());
        QCOMPARE(Page->Events, (QStringList{QStringLiteral("show"), QStringLiteral("click")}));
        // as a click on the pane's cell: its label bold, the caption its title
        const QLabel *Labels[] = {
            W.Child<QLabel>(QStringLiteral("LblMail")), W.Child<QLabel>(QStringLiteral("lblCalendar")),
            W.Child<QLabel>(QStringLiteral("lblContacts")), W.Child<QLabel>(QStringLiteral("lblTasks"))};
        const int Cell = shown.back().digitValue() - 1;
        QVERIFY(Labels[Cell]->font().bold());
        QCOMPARE(W.Form->windowTitle(), CaptionPrefix);
    }

    // The activation token the service sends with the click goes to that raise of the window, and only a
    // good one: a bad one, one for another notification or none leaves the raise without a token.
    void theClickCarriesItsActivationToken_data()
    {
        QTest::addColumn<QString>("token"); // null: the service sends none
        QTest::addColumn<bool>("forAnother");
        QTest::addColumn<QString>("used");
        // clang-format off
        QTest::newRow("token") << "shell/42 TIME7" << false << "shell/42 TIME7";
        QTest::newRow("none") << QString() << false << "";
        QTest::newRow("not ASCII") << "t\u00f6k" << false << "";
        QTest::newRow("too long") << QString(MaxActivationTokenLength + 1, QLatin1Char('t')) << false << "";
        QTest::newRow("for another notification") << "other" << true << "";
        // clang-format on
    }

    void theClickCarriesItsActivationToken()
    {
        QFETCH(QString, token);
        QFETCH(bool, forAnother);
        QFETCH(QString, used);
        QLoggingCategory::setFilterRules(QStringLiteral("postvane.activation.info=true"));
        const auto Page = Raise(Https(ServiceAddress::MailHost()));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        if (forAnother)
            Desktop.InvokeAction(NotifyId(0) + 1000, QStringLiteral("default"), token);
        QTest::ignoreMessage(
            QtInfoMsg,
            qPrintable(
                QStringLiteral("raise on %1 with activation token \"%2\"").arg(QGuiApplication::platformName(), used)));
        Desktop.InvokeAction(NotifyId(0), QStringLiteral("default"), forAnother ? QString() : token);
        QTRY_VERIFY(Page->Events.contains(QStringLiteral("click")));
        QLoggingCategory::setFilterRules(QString());
    }

    void onlyTheDefaultActionActs()
    {
        SignIn();
        W.Click(QStringLiteral("imgTasks3"));
        const auto Page = Raise(Https(ServiceAddress::MailHost()));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        Desktop.InvokeAction(NotifyId(0), QStringLiteral("reply"));
        Desktop.InvokeAction(NotifyId(0) + 1000); // not ours
        Settle();
        QCOMPARE(W.VisiblePanes(), QStringList{QStringLiteral("crm4")});
        QCOMPARE(Page->Events, QStringList{QStringLiteral("show")});
    }

    void signalsFromAnotherProgramOnTheBusAreIgnored()
    {
        SignIn();
        W.Click(QStringLiteral("imgTasks3"));
        const auto Page = Raise(Https(ServiceAddress::MailHost()));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        // another program on the same bus sends the service's signals for the notification's id
        QDBusConnection Other = QDBusConnection::connectToBus(Bus.Address(), QStringLiteral("other-program"));
        QVERIFY(Other.isConnected());
        const auto Send = [&](const QString &Name, const QVariantList &Arguments) {
            QDBusMessage Signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                             QStringLiteral("org.freedesktop.Notifications"), Name);
            Signal.setArguments(Arguments);
            QVERIFY(Other.send(Signal));
        };
        Send(QStringLiteral("ActionInvoked"), {NotifyId(0), QStringLiteral("default")});
        Send(QStringLiteral("NotificationClosed"), {NotifyId(0), 2u});
        QTest::qWait(300);
        Settle();
        QDBusConnection::disconnectFromBus(QStringLiteral("other-program"));
        QCOMPARE(W.VisiblePanes(), QStringList{QStringLiteral("crm4")});
        QCOMPARE(Page->Events, QStringList{QStringLiteral("show")});
        // the service's own still act
        Desktop.InvokeAction(NotifyId(0));
        QTRY_VERIFY(Page->Events.contains(QStringLiteral("click")));
    }

    void closedOnTheDesktopClosesThePagesNotification()
    {
        const auto Page = Raise(Https(ServiceAddress::MailHost()));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        Desktop.Dismiss(NotifyId(0));
        QTRY_VERIFY(!Page->Notification);
        QCOMPARE(Page->Events, (QStringList{QStringLiteral("show"), QStringLiteral("close")}));
        QCOMPARE(Calls(QStringLiteral("CloseNotification")), 0);
        // it no longer leads anywhere
        Desktop.InvokeAction(NotifyId(0));
        Settle();
        QCOMPARE(Page->Events.size(), 2);
    }

    void thePageClosingItTakesItOffTheDesktop()
    {
        const auto Page = Raise(Https(ServiceAddress::MailHost()));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        Page->Notification->OnWithdrawn();
        QTRY_VERIFY(!Page->Notification);
        QTRY_COMPARE(Calls(QStringLiteral("CloseNotification")), 1);
        QCOMPARE(Desktop.LastEntry(QStringLiteral("CloseNotification")).value("id").toInteger(), qint64(NotifyId(0)));
        // the service's report of the close is no news to the page
        Settle();
        QCOMPARE(Page->Events, QStringList{QStringLiteral("show")});

        // closed before the service has even answered: it comes down as soon as it is up
        Desktop.Clear();
        const auto Hasty = Raise(Https(ServiceAddress::MailHost()), QStringLiteral("Hasty"));
        Hasty->Notification->OnWithdrawn();
        QTRY_COMPARE(Calls(QStringLiteral("CloseNotification")), 1);
        QCOMPARE(Desktop.LastEntry(QStringLiteral("CloseNotification")).value("id").toInteger(), qint64(NotifyId(0)));
    }

    void closedBeforeItsIdIsOut()
    {
        // the service's signal about the notification may reach the window before the id it answered
        Desktop.SetCloseAtOnce(true);
        const auto Page = Raise(Https(ServiceAddress::MailHost()));
        QTRY_VERIFY(!Page->Notification);
        Desktop.SetCloseAtOnce(false);
        QCOMPARE(Page->Events, (QStringList{QStringLiteral("show"), QStringLiteral("close")}));
        QCOMPARE(Calls(QStringLiteral("CloseNotification")), 0);
    }

    void aFloodIsBoundedPerPane()
    {
        SignIn();
        W.Click(QStringLiteral("imgTasks3"));
        const QString Mail = Https(ServiceAddress::MailHost()), Web = Https(ServiceAddress::WebHost());
        constexpr int Flood = 400;
        std::vector<std::shared_ptr<TPageSide>> MailPages, CalendarPages;
        for (int Index = 0; Index < Flood; ++Index) {
            MailPages.push_back(Raise(Mail, QStringLiteral("Mail %1").arg(Index)));
            if (Index % 4 == 0)
                CalendarPages.push_back(Raise(Web, QStringLiteral("Event %1").arg(Index)));
        }
        const int Bound = TNotificationBound::AtOnce;
        // the rest of each pane's flood is folded into one summary, brought up to date within a second
        const auto SummaryOf = [this](int Count) {
            for (const QJsonValue &Notify : Desktop.Entries(QStringLiteral("Notify")))
                if (Notify.toObject().value("summary").toString() == QStringLiteral("%1 new notifications").arg(Count))
                    return Notify.toObject();
            return QJsonObject();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!SummaryOf(Flood - Bound).isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!SummaryOf(Flood / 4 - Bound).isEmpty(), 5000);
        QTest::qWait(TNotificationBound::SummaryInterval + 200); // nothing more comes
        // never more on the desktop at once than the bound and the summary, per pane
        std::set<qint64> Open;
        size_t MostOpen = 0;
        for (const QJsonValue &Entry : Desktop.Record()) {
            const QJsonObject Call = Entry.toObject();
            if (Call.value("call").toString() == QStringLiteral("Notify"))
                Open.insert(Call.value("id").toInteger());
            else if (Call.value("call").toString() == QStringLiteral("CloseNotification"))
                Open.erase(Call.value("id").toInteger());
            MostOpen = std::max(MostOpen, Open.size());
        }
        QVERIFY2(MostOpen <= size_t(2 * (Bound + 1)), qPrintable(QString::number(MostOpen)));
        // each pane: its first few, then its summary and the summary's one update
        QCOMPARE(Calls(QStringLiteral("Notify")), 2 * (Bound + 2));
        QCOMPARE(Calls(QStringLiteral("CloseNotification")), 0);
        // every page hears its notification shown; the folded ones hear them closed, and are let go
        int Kept = 0;
        for (const auto &Pages : {MailPages, CalendarPages})
            for (const auto &Page : Pages) {
                QVERIFY(Page->Events.startsWith(QStringLiteral("show")));
                Kept += Page->Notification != nullptr;
                QCOMPARE(Page->Events.contains(QStringLiteral("close")), Page->Notification == nullptr);
            }
        QCOMPARE(Kept, 2 * Bound);
        for (int Index = 0; Index < Bound; ++Index)
            QVERIFY(MailPages[size_t(Index)]->Notification);

        // the calendar's summary leads to the calendar pane
        Desktop.InvokeAction(uint(SummaryOf(Flood / 4 - Bound).value("id").toInteger()));
        QTRY_COMPARE(W.VisiblePanes(), QStringList{QStringLiteral("crm2")});
    }

    void aNewOneMakesTheOldestWay()
    {
        const QString Mail = Https(ServiceAddress::MailHost());
        std::vector<std::shared_ptr<TPageSide>> Pages;
        for (int Index = 0; Index < TNotificationBound::AtOnce; ++Index)
            Pages.push_back(Raise(Mail, QStringLiteral("Mail %1").arg(Index)));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), TNotificationBound::AtOnce);
        QTest::qWait(1100); // a second later
        const auto Newest = Raise(Mail, QStringLiteral("Newest"));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), TNotificationBound::AtOnce + 1);
        // the oldest leaves the desktop and its page hears it closed; the others stay
        QTRY_COMPARE(Calls(QStringLiteral("CloseNotification")), 1);
        QCOMPARE(Desktop.LastEntry(QStringLiteral("CloseNotification")).value("id").toInteger(), qint64(NotifyId(0)));
        QTRY_VERIFY(!Pages[0]->Notification);
        QCOMPARE(Pages[0]->Events, (QStringList{QStringLiteral("show"), QStringLiteral("close")}));
        QVERIFY(Pages[1]->Notification && Pages[2]->Notification && Newest->Notification);
        QCOMPARE(Pages[1]->Events, QStringList{QStringLiteral("show")});
    }

    void noServiceOnTheBus()
    {
        Desktop.Stop();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const auto Page = Raise(Https(ServiceAddress::MailHost()));
        // nothing to show it on: the window lets go of it, and the page hears it closed
        QTRY_VERIFY(!Page->Notification);
        QCOMPARE(Page->Events, (QStringList{QStringLiteral("show"), QStringLiteral("close")}));
        W.Mail()->TitleChange(QStringLiteral("Inbox (2) - Mail"));
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 2 unread"));
    }

    void noSessionBusAtAll()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const QDBusConnection None =
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
        QVERIFY(!None.isConnected());
        TDesktopNotifications Notifications(None,
                                            {QStringLiteral("TORVEN Postvane"), QStringLiteral("postvane"), {}, {}});
        QStringList Closed;
        Notifications.OnClosed = [&Closed](const QString &Key) { Closed << Key; };
        Notifications.Show(QStringLiteral("k"), QStringLiteral("New mail"), QString());
        QVERIFY(Closed.isEmpty()); // never from within the call
        QTRY_COMPARE(Closed, QStringList{QStringLiteral("k")});
        Notifications.Withdraw(QStringLiteral("k"));
        TLauncherEntry(None, QStringLiteral("postvane.desktop")).SetCount(3);
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }

    void launcherCountFollowsTheMailPage()
    {
        // the changes a while apart, as the signal goes out at most every so often
        const auto Apart = [] { QTest::qWait(TLauncherEntry::MinInterval + 50); };
        W.Mail()->TitleChange(QStringLiteral("Inbox (3) - someone@example.com - Mail"));
        Apart();
        W.Mail()->TitleChange(QStringLiteral("Inbox (3) - someone@example.com - Mail")); // no change, no signal
        Apart();
        W.Mail()->TitleChange(QStringLiteral("Popup (9) - Mail"), TFakeChromium::TFrom::Popup); // not the count
        Apart();
        W.Mail()->TitleChange(QStringLiteral("Inbox (12,345) - someone@example.com - Mail"));
        Apart();
        W.Mail()->TitleChange(QStringLiteral("Inbox - someone@example.com - Mail"));
        Apart();
        W.Calendar()->TitleChange(QStringLiteral("Calendar (4)"));
        QTRY_COMPARE(Calls(QStringLiteral("Update")), 3);
        const QJsonArray Updates = Desktop.Entries(QStringLiteral("Update"));
        const QJsonObject First = Updates.at(0).toObject();
        QCOMPARE(First.value("uri").toString(), QStringLiteral("application://postvane.desktop"));
        QVERIFY2(First.value("path").toString().startsWith(QStringLiteral("/com/canonical/unity/launcherentry/")),
                 qPrintable(First.value("path").toString()));
        QCOMPARE(First.value("count-type").toString(), QStringLiteral("qlonglong")); // sent as a 64-bit integer
        const auto Shows = [&Updates](int Index) {
            const QJsonObject U = Updates.at(Index).toObject();
            return qMakePair(U.value("count").toInteger(), U.value("count-visible").toBool());
        };
        QCOMPARE(Shows(0), qMakePair(qint64(3), true));
        QCOMPARE(Shows(1), qMakePair(qint64(12345), true));
        QCOMPARE(Shows(2), qMakePair(qint64(0), false));
        // the caption keeps its own rules
        QCOMPARE(W.Form->windowTitle(), CaptionPrefix + QStringLiteral("Inbox - someone@example.com - Mail"));

        // the count goes with the window
        Apart();
        W.Mail()->TitleChange(QStringLiteral("Inbox (5) - Mail"));
        QTRY_COMPARE(Calls(QStringLiteral("Update")), 4);
        W.TearDown();
        QTRY_COMPARE(Calls(QStringLiteral("Update")), 5);
        QCOMPARE(Desktop.LastEntry(QStringLiteral("Update")).value("count-visible").toBool(), false);
    }

    void aTitleStormGivesFewSignalsEndingOnTheLastCount()
    {
        // a page that changes its title a thousand times in a second or so
        QElapsedTimer Storm;
        Storm.start();
        constexpr int Titles = 1000;
        for (int Count = 1; Count <= Titles; ++Count) {
            W.Mail()->TitleChange(QStringLiteral("Inbox (%1) - Mail").arg(Count));
            if (Count % 10 == 0)
                QTest::qWait(10);
        }
        const qint64 Took = Storm.elapsed();
        QTRY_COMPARE(Desktop.LastEntry(QStringLiteral("Update")).value("count").toInteger(), qint64(Titles));
        QTest::qWait(TLauncherEntry::MinInterval * 3); // nothing after the last count
        const QJsonArray Updates = Desktop.Entries(QStringLiteral("Update"));
        QCOMPARE(Desktop.LastEntry(QStringLiteral("Update")).value("count").toInteger(), qint64(Titles));
        QVERIFY(Desktop.LastEntry(QStringLiteral("Update")).value("count-visible").toBool());
        // one signal at the start, then at most one for each interval of the storm, and the last count
        QVERIFY2(Updates.size() <= Took / TLauncherEntry::MinInterval + 2,
                 qPrintable(QStringLiteral("%1 signals in %2 ms").arg(Updates.size()).arg(Took)));
        QCOMPARE(Updates.first().toObject().value("count").toInteger(), 1);
        // the tray's own count follows every title
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - %1 unread").arg(Titles));

        // back to none, after the storm: that goes out at its end too
        W.Mail()->TitleChange(QStringLiteral("Inbox (7) - Mail"));
        W.Mail()->TitleChange(QStringLiteral("Inbox - Mail"));
        QTRY_VERIFY(!Desktop.LastEntry(QStringLiteral("Update")).value("count-visible").toBool());
        QTest::qWait(TLauncherEntry::MinInterval * 3);
        QVERIFY(!Desktop.LastEntry(QStringLiteral("Update")).value("count-visible").toBool());
    }

    void trayToolTipAndIcon_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("badge");
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("unread") << "Inbox (3) - Mail" << "TORVEN Postvane - 3 unread" << true;
        QTest::newRow("many") << "Inbox (12,345) - Mail" << "TORVEN Postvane - 12345 unread" << true;
        QTest::newRow("none") << "Inbox - Mail" << "TORVEN Postvane - 0 unread" << false;
        QTest::newRow("unknown") << "Inbox (?) - Mail" << "TORVEN Postvane" << false;
        // clang-format on
    }

    void trayToolTipAndIcon()
    {
        QFETCH(QString, title);
        QFETCH(QString, toolTip);
        QFETCH(bool, badge);
        QVERIFY(Tray());
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane")); // before the first title
        W.Mail()->TitleChange(title);
        QCOMPARE(Tray()->toolTip(), toolTip);
        // at every size the tray may ask for, drawn at that size (none above the largest): the badge is red; the
        // program's icon has no red at all
        const QIcon TrayIcon = Tray()->icon();
        const QList<int> Sides{16, 22, 24, 32, 44, 48, 64, 128};
        QCOMPARE(TrayIcon.availableSizes().size(), Sides.size());
        QCOMPARE(TrayIcon.pixmap(256).size(), QSize(128, 128));
        for (const int Side : Sides) {
            QVERIFY(TrayIcon.availableSizes().contains(QSize(Side, Side)));
            const QImage Icon = TrayIcon.pixmap(Side).toImage();
            QCOMPARE(Icon.size(), QSize(Side, Side));
            int Red = 0;
            for (int Y = 0; Y < Icon.height(); ++Y)
                for (int X = 0; X < Icon.width(); ++X) {
                    const QColor C = Icon.pixelColor(X, Y);
                    Red += C.alpha() > 200 && C.red() > 180 && C.green() < 90 && C.blue() < 90;
                }
            QVERIFY2((Red > Icon.width() * Icon.height() / 20) == badge,
                     qPrintable(QStringLiteral("%1: %2").arg(Side).arg(Red)));
        }
    }

    void trayMenuFollowsTheLooks()
    {
        const auto Shown = [this] {
            QStringList Texts;
            for (const char *Name : {"TrayMail", "TrayCalendar", "TrayContacts", "TrayTasks", "TrayQuit"})
                if (TrayAction(Name)->isVisible())
                    Texts << TrayAction(Name)->text();
            return Texts;
        };
        QCOMPARE(Shown(), (QStringList{"Mail", "Quit"}));
        SignIn();
        QCOMPARE(Shown(), (QStringList{"Mail", "Calendar", "Contacts", "Tasks", "Quit"}));
        W.Mail()->Arrive(ServiceAddress::SignInOrigin() + QStringLiteral("/ServiceLogin"));
        QCOMPARE(Shown(), (QStringList{"Mail", "Quit"}));
    }

    void trayMenuShowsPanes()
    {
        SignIn();
        W.Form->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(W.Form->isMinimized());
        TrayAction("TrayContacts")->trigger();
        QCOMPARE(W.VisiblePanes(), QStringList{"crm3"});
        QVERIFY(W.Child<QLabel>(QStringLiteral("lblContacts"))->font().bold() &&
                !W.Child<QLabel>(QStringLiteral("LblMail"))->font().bold());
        QVERIFY(!W.Form->isMinimized());
        TrayAction("TrayMail")->trigger();
        QCOMPARE(W.VisiblePanes(), QStringList{"crm1"});
    }

    void trayClickBringsTheWindowBack()
    {
        W.Form->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
        QTRY_VERIFY(W.Form->isMinimized());
        emit Tray()->activated(QSystemTrayIcon::Context); // the menu, not the window
        QVERIFY(W.Form->isMinimized());
        emit Tray()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(!W.Form->isMinimized());
        QVERIFY(W.Form->isMaximized()); // restored to the state it was minimised from
        QTRY_VERIFY(W.Form->isActiveWindow());
        QCOMPARE(W.VisiblePanes(), QStringList{"crm1"});
    }

    void doNotDisturbHoldsNotificationsBackButNotTheCount()
    {
        SignIn();
        TrayAction("TrayDoNotDisturb")->trigger();
        const auto Page = Raise(Https(ServiceAddress::MailHost()), QStringLiteral("Ana Ruiz"));
        // closed for the page at once, from the event loop, and never shown
        QVERIFY(Page->Events.isEmpty());
        QTRY_COMPARE(Page->Events, QStringList{QStringLiteral("close")});
        QTRY_VERIFY(!Page->Notification);
        W.Mail()->TitleChange(QStringLiteral("Inbox (4) - Mail"));
        QTRY_COMPARE(Calls(QStringLiteral("Update")), 1);
        QCOMPARE(Desktop.LastEntry(QStringLiteral("Update")).value("count").toInteger(), 4);
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 4 unread - do not disturb"));
        QCOMPARE(Calls(QStringLiteral("Notify")), 0);

        // switched off, the next one reaches the desktop again
        TrayAction("TrayDoNotDisturb")->trigger();
        const auto Next = Raise(Https(ServiceAddress::MailHost()), QStringLiteral("Joan"));
        QTRY_COMPARE(Calls(QStringLiteral("Notify")), 1);
        QCOMPARE(Desktop.LastEntry(QStringLiteral("Notify")).value("summary").toString(), QStringLiteral("Joan"));
        QCOMPARE(Next->Events, QStringList{QStringLiteral("show")});
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 4 unread"));
    }

    void trayQuitClosesAsTheUserWould()
    {
        const QString Ini = Config.Ini();
        QFile::remove(Ini);
        TrayAction("TrayQuit")->trigger();
        QVERIFY(!W.Form->isVisible());
        QVERIFY(QFile::exists(Ini)); // the placement saved
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
