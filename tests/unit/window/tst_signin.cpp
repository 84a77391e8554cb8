// Sign-in tracking on fake panes: the start-up probe, the two looks, and the transitions between them.

#include "config/servicehosts.h"
#include "windowfixture.h"

#include "widgets/image.h"
#include "config/serviceaddresses.h"

using TFrom = TFakeChromium::TFrom;

namespace {

const QString SignInPage = QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin?continue=x");
const QString MarkedInbox = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox");
const QString PlainInbox = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/#inbox");

enum class TState { Probing, ProbingSignedOut, SignedIn, SignedOut };
enum class TEvent { MailEnd, CalendarEnd, ContactsEnd, TasksEnd, CalendarCredentials };
enum class TLook { SignedIn, SignedOut };

} // namespace

Q_DECLARE_METATYPE(TState)
Q_DECLARE_METATYPE(TEvent)
Q_DECLARE_METATYPE(TLook)

class TestSignIn : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    void Reach(TState State)
    {
        switch (State) {
        case TState::Probing:
            break;
        case TState::ProbingSignedOut:
            QVERIFY(!W.Calendar()->AuthCredentials());
            break;
        case TState::SignedIn:
            W.Calendar()->Arrive(ServiceAddress::Feed());
            break;
        case TState::SignedOut:
            W.Calendar()->AuthCredentials();
            W.Calendar()->Arrive(ServiceAddress::Feed());
            break;
        }
        W.Engine->Journal.clear();
    }

    TFakeChromium *PaneOf(TEvent Event) const
    {
        switch (Event) {
        case TEvent::MailEnd:
            return W.Mail();
        case TEvent::ContactsEnd:
            return W.Contacts();
        case TEvent::TasksEnd:
            return W.Tasks();
        default:
            return W.Calendar();
        }
    }

    TLook Look() const
    {
        const bool SignedInLook =
            W.Form->PanelMenu->isVisibleTo(W.Form.get()) && W.Form->Image1->isVisibleTo(W.Form.get());
        const bool SignedOutLook =
            !W.Form->PanelMenu->isVisibleTo(W.Form.get()) && !W.Form->Image1->isVisibleTo(W.Form.get());
        [&] { QVERIFY(SignedInLook != SignedOutLook); }();
        [&] { QCOMPARE(W.Form->ImgBackground->isVisibleTo(W.Form.get()), SignedOutLook); }();
        return SignedInLook ? TLook::SignedIn : TLook::SignedOut;
    }

    QStringList VisiblePanes() const
    {
        QStringList Names;
        for (const TCustomChromium *Pane : {W.Form->crm1, W.Form->crm2, W.Form->crm3, W.Form->crm4})
            if (Pane->Visible())
                Names << Pane->objectName();
        return Names;
    }

    QStringList SecondaryLoads() const
    {
        return {QStringLiteral("crm2 ") + ServiceAddress::Calendar(),
                QStringLiteral("crm3 ") + ServiceAddress::Contacts(),
                QStringLiteral("crm4 ") + ServiceAddress::Tasks()};
    }

private slots:
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    void startsProbingInTheSignedOutLook()
    {
        QVERIFY(FirstCheck);
        QVERIFY(SignedIn);
        QCOMPARE(Look(), TLook::SignedOut);
        QCOMPARE(VisiblePanes(), QStringList{"crm1"});
        QVERIFY(!W.Form->imgMail2->isHidden());
        for (TImage *Selected : {W.Form->imgCalendar2, W.Form->imgContacts2, W.Form->imgTasks2})
            QVERIFY(Selected->isHidden());
        // the probe goes out after the inbox, with SignedIn raised
        QCOMPARE(W.Engine->Journal,
                 QStringList({QStringLiteral("crm1 ") + ServiceAddress::Inbox(),
                              QStringLiteral("crm2 ") + ServiceAddress::Feed()}));
    }

    void credentialsAreDeclinedWithoutAnswer_data()
    {
        QTest::addColumn<TState>("state");
        QTest::addColumn<bool>("proxy");
        QTest::newRow("probe, server") << TState::Probing << false;
        QTest::newRow("again after declining") << TState::ProbingSignedOut << false;
        QTest::newRow("signed in, later") << TState::SignedIn << false;
    }

    void credentialsAreDeclinedWithoutAnswer()
    {
        QFETCH(TState, state);
        QFETCH(bool, proxy);
        Reach(state);
        const TLook Before = Look();
        QString Username = QStringLiteral("unset"), Password = QStringLiteral("unset");
        QVERIFY(!W.Calendar()->AuthCredentials(proxy, &Username, &Password));
        QVERIFY(!SignedIn);
        QCOMPARE(Look(), Before); // the look is not changed by the request itself
        QVERIFY(W.Engine->Journal.isEmpty());
        QCOMPARE(FirstCheck, state == TState::Probing || state == TState::ProbingSignedOut);
    }

    // Each row: from a state, an event at an address; the look, flags and loads that follow.
    void transitions_data()
    {
        QTest::addColumn<TState>("from");
        QTest::addColumn<TEvent>("event");
        QTest::addColumn<QString>("address");
        QTest::addColumn<TLook>("look");
        QTest::addColumn<bool>("firstCheck");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("secondaryLoads");
        QTest::addColumn<int>("mailReloads");

        QTest::newRow("probe ends signed in") << TState::Probing << TEvent::CalendarEnd << ServiceAddress::Feed()
                                              << TLook::SignedIn << false << true << true << 0;
        QTest::newRow("probe ends signed out")
            << TState::ProbingSignedOut << TEvent::CalendarEnd << ServiceAddress::Feed() << TLook::SignedOut << false
            << false << false << 0;
        QTest::newRow("probe ends on the sign-in page, address not examined")
            << TState::Probing << TEvent::CalendarEnd << SignInPage << TLook::SignedIn << false << true << true << 0;
        QTest::newRow("mail during the probe, even marked")
            << TState::Probing << TEvent::MailEnd << MarkedInbox << TLook::SignedOut << true << true << false << 0;
        QTest::newRow("mail during the signed-out probe, marked")
            << TState::ProbingSignedOut << TEvent::MailEnd << MarkedInbox << TLook::SignedOut << true << false << false
            << 0;
        QTest::newRow("signed out, mail arrives marked")
            << TState::SignedOut << TEvent::MailEnd << MarkedInbox << TLook::SignedIn << false << true << true << 0;
        QTest::newRow("signed out, mail unmarked")
            << TState::SignedOut << TEvent::MailEnd << PlainInbox << TLook::SignedOut << false << false << false << 0;
        QTest::newRow("signed out, mail at the sign-in page")
            << TState::SignedOut << TEvent::MailEnd << SignInPage << TLook::SignedOut << false << false << false << 0;
        QTest::newRow("signed in, mail at the sign-in page")
            << TState::SignedIn << TEvent::MailEnd << SignInPage << TLook::SignedOut << false << false << false << 0;
        QTest::newRow("signed in, mail marked again")
            << TState::SignedIn << TEvent::MailEnd << MarkedInbox << TLook::SignedIn << false << true << false << 0;
        QTest::newRow("signed in, calendar at the sign-in page")
            << TState::SignedIn << TEvent::CalendarEnd << SignInPage << TLook::SignedOut << false << false << false
            << 1;
        QTest::newRow("signed in, calendar elsewhere")
            << TState::SignedIn << TEvent::CalendarEnd << ServiceAddress::Calendar() << TLook::SignedIn << false << true
            << false << 0;
        QTest::newRow("signed in, contacts at the sign-in page")
            << TState::SignedIn << TEvent::ContactsEnd << SignInPage << TLook::SignedOut << false << false << false
            << 1;
        QTest::newRow("signed in, tasks at the sign-in page")
            << TState::SignedIn << TEvent::TasksEnd << SignInPage << TLook::SignedIn << false << true << false << 0;
        QTest::newRow("signed out, calendar at the sign-in page")
            << TState::SignedOut << TEvent::CalendarEnd << SignInPage << TLook::SignedOut << false << false << false
            << 0;
        QTest::newRow("signed in, the sign-in origin in another case")
            << TState::SignedIn << TEvent::ContactsEnd
            << QString(QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin")
                           .toUpper()
                           .replace(0, 5, QStringLiteral("https")))
            << TLook::SignedIn << false << true << false << 0;
    }

    void transitions()
    {
        QFETCH(TState, from);
        QFETCH(TEvent, event);
        QFETCH(QString, address);
        Reach(from);

        if (event == TEvent::CalendarCredentials)
            W.Calendar()->AuthCredentials();
        else
            PaneOf(event)->Arrive(address);

        QTEST(Look(), "look");
        QTEST(FirstCheck, "firstCheck");
        QTEST(SignedIn.load(), "signedIn");
        QFETCH(bool, secondaryLoads);
        QCOMPARE(W.Engine->Journal, secondaryLoads ? SecondaryLoads() : QStringList());
        QTEST(W.Mail()->Reloads, "mailReloads");
        // whatever happens, the mail pane is visible: the window never goes blank here
        QVERIFY(W.Mail()->Visible());
        if (Look() == TLook::SignedOut)
            QCOMPARE(VisiblePanes(), QStringList{"crm1"});
    }

    void signOutFromAnotherPaneShowsAndFocusesMail_data()
    {
        QTest::addColumn<int>("visible");  // the pane the user was looking at
        QTest::addColumn<TEvent>("event"); // the pane that reaches the sign-in page
        QTest::addColumn<bool>("focused"); // whether the mail pane receives the focus
        QTest::newRow("mail reaches it while calendar shows") << 2 << TEvent::MailEnd << true;
        QTest::newRow("calendar reaches it while shown") << 2 << TEvent::CalendarEnd << true;
        QTest::newRow("contacts reaches it while shown") << 3 << TEvent::ContactsEnd << false;
        QTest::newRow("contacts reaches it while tasks show") << 4 << TEvent::ContactsEnd << false;
    }

    void signOutFromAnotherPaneShowsAndFocusesMail()
    {
        QFETCH(int, visible);
        QFETCH(TEvent, event);
        QFETCH(bool, focused);
        Reach(TState::SignedIn);
        W.Show();
        for (int Number = 1; Number <= 4; ++Number)
            W.Pane(Number)->setVisible(Number == visible);
        W.Form->crm4->setFocus();

        PaneOf(event)->Arrive(SignInPage);

        QCOMPARE(VisiblePanes(), QStringList{"crm1"});
        QCOMPARE(W.Form->focusWidget() == W.Form->crm1->focusProxy(), focused);
    }

    void eventsOfOtherBrowsersAndFramesAreIgnored_data()
    {
        QTest::addColumn<TFrom>("from");
        QTest::newRow("pop-up window") << TFrom::Popup;
        QTest::newRow("sub-frame") << TFrom::SubFrame;
        QTest::newRow("no browser") << TFrom::NoBrowser;
    }

    void eventsOfOtherBrowsersAndFramesAreIgnored()
    {
        QFETCH(TFrom, from);
        W.Calendar()->LoadEnd(from);
        QVERIFY(FirstCheck); // the probe has not answered
        Reach(TState::SignedOut);
        W.Mail()->Url = MarkedInbox;
        W.Mail()->LoadEnd(from);
        QVERIFY(!SignedIn);
        QCOMPARE(Look(), TLook::SignedOut);
    }

    void loadEndWithoutFrameCounts()
    {
        W.Calendar()->LoadEnd(TFrom::NoFrame);
        QVERIFY(!FirstCheck);
        QCOMPARE(Look(), TLook::SignedIn);
    }

    void signInAgainReloadsTheSecondaryApplications()
    {
        Reach(TState::SignedIn);
        W.Contacts()->Arrive(SignInPage);
        QCOMPARE(Look(), TLook::SignedOut);
        W.Engine->Journal.clear();
        W.Mail()->Arrive(MarkedInbox);
        QCOMPARE(Look(), TLook::SignedIn);
        QCOMPARE(W.Engine->Journal, SecondaryLoads());
    }

    void signedInLookKeepsMailTheVisiblePane()
    {
        Reach(TState::SignedIn);
        QCOMPARE(VisiblePanes(), QStringList{"crm1"});
    }
};

QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
