// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Sign-in tracking on fake panes: the start-up probe, the two looks, and the transitions between them.

#include "config/servicehosts.h"
#include "windowfixture.h"

#include "widgets/image.h"
#include "config/serviceaddresses.h"
#include "window/applications.h"

using TFrom = TFakeChromium::TFrom;

namespace {

// The three addresses are the whole vocabulary of the tests. The two inbox addresses share host,
// path and fragment and differ just in the query shva=1, so a row that passes with one and not
// with the other shows that this mark decides.
const QString SignInPage = QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin?continue=x");
const QString MarkedInbox = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox");
const QString PlainInbox = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/#inbox");

// The states Reach can bring the window to. The object's own Start state is missing because a
// built window has already begun its probe.
enum class TState { Probing, ProbingSignedOut, SignedIn, SignedOut };
// The four End values are load ends and go, with an address, to the pane that PaneOf names.
// CalendarCredentials carries no address and is raised on the calendar pane by another call.
enum class TEvent { MailEnd, CalendarEnd, ContactsEnd, TasksEnd, CalendarCredentials };
enum class TLook { SignedIn, SignedOut };

// What the sign-in object hears, as the window passes it on.
enum class TSignInEvent { Begin, Challenged, ProbeEnded, MailEnd, CalendarEnd, ContactsEnd, ProbeAgain };

// The window's side of the sign-in, recording what it is asked to do; the state's changes go into the
// same journal, so that their order shows.
class TLookJournal final : public TSignIn::ILook
{
public:
    // In call order. A test empties it after its setup, so that what remains was caused by the
    // events under test.
    QStringList Calls;
    void ShowPanels() override { Calls << QStringLiteral("ShowPanels"); }
    void HidePanels() override { Calls << QStringLiteral("HidePanels"); }
    void ReloadMail() override { Calls << QStringLiteral("ReloadMail"); }
    // The flag becomes part of the entry, so one list comparison checks the call, its place in the
    // order and the focus: true gives "ShowMail focus", false gives "ShowMail".
    void ShowMail(bool Focus) override
    {
        Calls << (Focus ? QStringLiteral("ShowMail focus") : QStringLiteral("ShowMail"));
    }
};

} // namespace

// Registered so that the enums can travel through the test tables as column types. The macro
// specialises a template of the global namespace, so it has to stand after the unnamed namespace
// has closed.
Q_DECLARE_METATYPE(TState)
Q_DECLARE_METATYPE(TEvent)
Q_DECLARE_METATYPE(TLook)
Q_DECLARE_METATYPE(TSignInEvent)

class TestSignIn : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // Brings a freshly built window to State by the same pane events the engine would send. It has
    // to start from Probing, so call it once per test and before any event that ends the probe. A
    // check failing in here leaves only this function; the calling test goes on.
    void Reach(TState State)
    {
        switch (State) {
        case TState::Probing:
            break;
        case TState::ProbingSignedOut:
            // The refused request is itself the challenge: it lowers SignedIn while the probe
            // stays out.
            QVERIFY(!W.Calendar()->AuthCredentials());
            break;
        case TState::SignedIn:
            W.Calendar()->Arrive(ServiceAddress::Feed());
            break;
        case TState::SignedOut:
            W.Calendar()->AuthCredentials();
            // The same arrival as for SignedIn. The challenge before it is what turns the result
            // round, so the two calls can't change places.
            W.Calendar()->Arrive(ServiceAddress::Feed());
            break;
        }
        // Drops the start-up loads and those of the setup, so that a test can compare the whole
        // journal with what its own event caused.
        W.Engine->Journal.clear();
    }

    // The default branch serves both calendar events, the load end and the request for
    // credentials.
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

    // Reads the look from the widgets and not from the sign-in object, so the two can be checked
    // against each other. isVisibleTo asks whether a widget would show if the form did, which
    // gives an answer in the tests that never show the form.
    TLook Look() const
    {
        // Both looks are worked out separately, not one as the opposite of the other. With the
        // menu shown and Image1 hidden, say, both come out false, and the comparison below reports
        // a half-changed window.
        const bool SignedInLook = W.Child(QStringLiteral("PanelMenu"))->isVisibleTo(W.Form.get()) &&
            W.Child<TImage>(QStringLiteral("Image1"))->isVisibleTo(W.Form.get());
        const bool SignedOutLook = !W.Child(QStringLiteral("PanelMenu"))->isVisibleTo(W.Form.get()) &&
            !W.Child<TImage>(QStringLiteral("Image1"))->isVisibleTo(W.Form.get());
        // The test macros leave by a bare return, which a function returning TLook can't contain.
        // The lambda gives them a void function to leave; a failure is recorded and Look still
        // returns a value.
        [&] { QVERIFY(SignedInLook != SignedOutLook); }();
        [&] { QCOMPARE(W.Child<TImage>(QStringLiteral("ImgBackground"))->isVisibleTo(W.Form.get()), SignedOutLook); }();
        return SignedInLook ? TLook::SignedIn : TLook::SignedOut;
    }

    // Names come in pane order, so comparing with a list of just "crm1" checks at once that mail
    // is visible and that the other three are not.
    QStringList VisiblePanes() const
    {
        QStringList Names;
        for (const TCustomChromium *Pane : {W.Pane(1), W.Pane(2), W.Pane(3), W.Pane(4)})
            if (Pane->Visible())
                Names << Pane->objectName();
        return Names;
    }

    // The journal as it must read after a change to the signed-in look: panes 2 to 4 in row order,
    // each entry being the pane's name, a blank and the address. Mail is absent because the change
    // does not load it anew.
    QStringList SecondaryLoads() const
    {
        return {QStringLiteral("crm2 ") + ServiceApps()[1].Address(),
                QStringLiteral("crm3 ") + ServiceApps()[2].Address(),
                QStringLiteral("crm4 ") + ServiceApps()[3].Address()};
    }

    // Turns a table value into the call on the sign-in object. Address matters for the three pane
    // load ends and is ignored for the rest. The mail pane has an entry point of its own, since
    // its address can sign the user in as well as out.
    static void Send(TSignIn &SignIn, TSignInEvent Event, const QString &Address)
    {
        using TWays = TSignIn::TSignOut;
        switch (Event) {
        case TSignInEvent::Begin:
            SignIn.Begin();
            break;
        case TSignInEvent::Challenged:
            SignIn.Challenged();
            break;
        case TSignInEvent::ProbeEnded:
            SignIn.ProbeEnded();
            break;
        case TSignInEvent::MailEnd:
            SignIn.SignInPageLoaded(Address);
            break;
        // as the calendar and contacts panes ask, once the probe has finished
        case TSignInEvent::CalendarEnd:
            // The flags say what a sign-out found by this pane asks of the window. Calendar
            // includes FocusMail and contacts does not, hence "ShowMail focus" in the one's rows
            // and plain "ShowMail" in the other's.
            SignIn.PaneLoaded(Address, TWays::ReloadMail | TWays::ShowMail | TWays::FocusMail);
            break;
        case TSignInEvent::ContactsEnd:
            SignIn.PaneLoaded(Address, TWays::ReloadMail | TWays::ShowMail);
            break;
        case TSignInEvent::ProbeAgain:
            SignIn.ProbeAgain();
            break;
        }
    }

private slots:
    // Runs before each data row too, so every row has a new window that is still probing, as Reach
    // requires.
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    // The sign-in object on its own: from each state, an event; the state it leads to, with its two flags,
    // and what the window is asked to do, in order, ending with the state's change when there is one.
    void stateTransitions_data()
    {
        using S = TSignIn::TState;
        using E = TSignInEvent;
        QTest::addColumn<S>("from");
        QTest::addColumn<E>("event");
        QTest::addColumn<QString>("address");
        QTest::addColumn<S>("to");
        // In the rows below the flags follow from the state: Probing has both raised,
        // ProbingSignedOut only firstCheck, SignedIn only signedIn, and SignedOut neither. A new
        // row has to keep to this pairing.
        QTest::addColumn<bool>("firstCheck");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("calls");
        // Must match the text that stateTransitions appends on the signal. It stands last in the
        // lists because the object asks for the look first and reports the state afterwards.
        const QString Changed = QStringLiteral("stateChanged");
        const QString Other = QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin")
                                  .toUpper()
                                  .replace(0, 5, QStringLiteral("https"));

        // Beginning raises signedIn before anything is known: the user counts as signed in until a
        // challenge says otherwise, although the panels are hidden meanwhile.
        QTest::newRow("start, window created")
            << S::Start << E::Begin << QString() << S::Probing << true << true << QStringList{"HidePanels", Changed};
        QTest::newRow("probing, created again")
            << S::Probing << E::Begin << QString() << S::Probing << true << true << QStringList{};
        QTest::newRow("probing, challenged")
            << S::Probing << E::Challenged << QString() << S::ProbingSignedOut << true << false << QStringList{Changed};
        QTest::newRow("probing signed out, challenged again") << S::ProbingSignedOut << E::Challenged << QString()
                                                              << S::ProbingSignedOut << true << false << QStringList{};
        QTest::newRow("signed in, challenged: the look stays")
            << S::SignedIn << E::Challenged << QString() << S::SignedOut << false << false << QStringList{Changed};
        QTest::newRow("signed out, challenged")
            << S::SignedOut << E::Challenged << QString() << S::SignedOut << false << false << QStringList{};
        QTest::newRow("probe ends signed in") << S::Probing << E::ProbeEnded << QString() << S::SignedIn << false
                                              << true << QStringList{"ShowPanels", Changed};
        // HidePanels is expected here although Begin has asked for it already, so the window's
        // side must bear being asked twice.
        QTest::newRow("probe ends signed out") << S::ProbingSignedOut << E::ProbeEnded << QString() << S::SignedOut
                                               << false << false << QStringList{"HidePanels", Changed};
        QTest::newRow("probe ended already")
            << S::SignedIn << E::ProbeEnded << QString() << S::SignedIn << false << true << QStringList{};
        // While the probe is out, a load end of the mail pane changes neither state nor look. It
        // is taken into account when the probe ends, which the table of event sequences further
        // down covers.
        QTest::newRow("probing, mail marked")
            << S::Probing << E::MailEnd << MarkedInbox << S::Probing << true << true << QStringList{};
        QTest::newRow("probing, mail at the sign-in page")
            << S::Probing << E::MailEnd << SignInPage << S::Probing << true << true << QStringList{};
        QTest::newRow("signed out, mail marked") << S::SignedOut << E::MailEnd << MarkedInbox << S::SignedIn << false
                                                 << true << QStringList{"ShowPanels", Changed};
        QTest::newRow("signed out, mail unmarked")
            << S::SignedOut << E::MailEnd << PlainInbox << S::SignedOut << false << false << QStringList{};
        QTest::newRow("signed out, mail at the sign-in page")
            << S::SignedOut << E::MailEnd << SignInPage << S::SignedOut << false << false << QStringList{};
        QTest::newRow("signed in, mail marked again")
            << S::SignedIn << E::MailEnd << MarkedInbox << S::SignedIn << false << true << QStringList{};
        // The mail pane is itself at the sign-in page, so there is no ReloadMail, unlike in the
        // two rows after this one.
        QTest::newRow("signed in, mail at the sign-in page: not reloaded")
            << S::SignedIn << E::MailEnd << SignInPage << S::SignedOut << false << false
            << QStringList{"HidePanels", "ShowMail focus", Changed};
        // The longest sequence. ReloadMail comes before the panels go and mail is shown, and the
        // signal closes it, so a listener finds the window's part done.
        QTest::newRow("signed in, calendar at the sign-in page")
            << S::SignedIn << E::CalendarEnd << SignInPage << S::SignedOut << false << false
            << QStringList{"ReloadMail", "HidePanels", "ShowMail focus", Changed};
        QTest::newRow("signed in, contacts at the sign-in page: focus stays")
            << S::SignedIn << E::ContactsEnd << SignInPage << S::SignedOut << false << false
            << QStringList{"ReloadMail", "HidePanels", "ShowMail", Changed};
        QTest::newRow("signed in, calendar elsewhere") << S::SignedIn << E::CalendarEnd << ServiceApps()[1].Address()
                                                       << S::SignedIn << false << true << QStringList{};
        QTest::newRow("signed in, the sign-in origin in another case")
            << S::SignedIn << E::ContactsEnd << Other << S::SignedIn << false << true << QStringList{};
        // Once signed out, another pane reaching the page asks for nothing. Several panes may get
        // there one after another, and mail is still reloaded for the first alone.
        QTest::newRow("signed out, calendar at the sign-in page")
            << S::SignedOut << E::CalendarEnd << SignInPage << S::SignedOut << false << false << QStringList{};
        QTest::newRow("probing signed out, contacts at the sign-in page")
            << S::ProbingSignedOut << E::ContactsEnd << SignInPage << S::ProbingSignedOut << true << false
            << QStringList{};
        // Sending the probe again raises both flags but asks nothing of the look, which stays as
        // it was until the new answer. From Probing, two rows on, there is not even a signal.
        QTest::newRow("signed in, probe sent again")
            << S::SignedIn << E::ProbeAgain << QString() << S::Probing << true << true << QStringList{Changed};
        QTest::newRow("signed out, probe sent again")
            << S::SignedOut << E::ProbeAgain << QString() << S::Probing << true << true << QStringList{Changed};
        QTest::newRow("probing, probe sent again")
            << S::Probing << E::ProbeAgain << QString() << S::Probing << true << true << QStringList{};
    }

    // Drives a sign-in object of its own, with the journal in the window's place. Each row is
    // brought to its starting state by public calls, checked there, and then given one event.
    void stateTransitions()
    {
        QFETCH(TSignIn::TState, from);
        QFETCH(TSignInEvent, event);
        QFETCH(QString, address);
        // Declared before the sign-in object, which reports to it, so that it is destroyed after
        // it.
        TLookJournal Look;
        TSignIn SignIn(Look);
        QCOMPARE(SignIn.State(), TSignIn::TState::Start);
        QVERIFY(SignIn.FirstCheck() && !SignIn.SignedIn());
        // The three conditions build up the path to each state. SignedOut, for instance, takes
        // Begin, Challenged and ProbeEnded, and SignedIn takes Begin and ProbeEnded. Start passes
        // all three by.
        if (from != TSignIn::TState::Start)
            SignIn.Begin();
        if (from == TSignIn::TState::ProbingSignedOut || from == TSignIn::TState::SignedOut)
            SignIn.Challenged();
        if (from == TSignIn::TState::SignedIn || from == TSignIn::TState::SignedOut)
            SignIn.ProbeEnded();
        QCOMPARE(SignIn.State(), from);
        // Emptied, and the signal connected, only after the setup; otherwise the calls made on the
        // way to the starting state would stand in front of the expected ones.
        Look.Calls.clear();
        connect(&SignIn, &TSignIn::stateChanged, this, [&](TSignIn::TState State) {
            // A listener that asks the object during the signal must already get the new state, so
            // it has to be stored before the signal goes out.
            QCOMPARE(State, SignIn.State());
            Look.Calls << QStringLiteral("stateChanged");
        });

        Send(SignIn, event, address);

        QTEST(SignIn.State(), "to");
        QTEST(SignIn.FirstCheck(), "firstCheck");
        QTEST(SignIn.SignedIn(), "signedIn");
        QTEST(Look.Calls, "calls");
    }

    // The probe's answer and the mail pane's sign-in, in every order the engine may bring them: a sign-in
    // the mail pane made while the probe was out (its last load end there marked) is not lost to the probe's
    // challenge, whose request went out before it.
    void aSignInDuringTheProbeOutweighsItsChallenge_data()
    {
        using S = TSignIn::TState;
        using E = TSignInEvent;
        // Each MailEnd takes one entry from addresses and the other events take none, so a row
        // needs exactly as many addresses as it has MailEnd events.
        QTest::addColumn<QList<E>>("events");
        QTest::addColumn<QStringList>("addresses"); // of the mail pane's load ends, in order
        QTest::addColumn<S>("to");
        QTest::addColumn<QStringList>("calls"); // the looks, in order
        const QStringList SignsIn{"ShowPanels"};
        const QStringList StaysOut{"HidePanels"};
        // Traced: the challenge gives ProbingSignedOut, the first mail end changes nothing, the
        // second is marked and is remembered, and the probe's end then leads to SignedIn.
        // ShowPanels is the only call, so the signed-out look is not asked for in between.
        QTest::newRow("challenged, signed in, then the probe's end")
            << QList<E>{E::Challenged, E::MailEnd, E::MailEnd, E::ProbeEnded} << QStringList{SignInPage, MarkedInbox}
            << S::SignedIn << SignsIn;
        QTest::newRow("signed in, then challenged, then the probe's end")
            << QList<E>{E::MailEnd, E::MailEnd, E::Challenged, E::ProbeEnded} << QStringList{SignInPage, MarkedInbox}
            << S::SignedIn << SignsIn;
        // An unmarked page does not take the mark back, while the sign-in page in the next row
        // does. What counts is thus the last mail page that was either marked or the sign-in page.
        QTest::newRow("marked, then an unmarked page")
            << QList<E>{E::Challenged, E::MailEnd, E::MailEnd, E::ProbeEnded} << QStringList{MarkedInbox, PlainInbox}
            << S::SignedIn << SignsIn;
        QTest::newRow("marked, then sent back to the sign-in page")
            << QList<E>{E::Challenged, E::MailEnd, E::MailEnd, E::ProbeEnded} << QStringList{MarkedInbox, SignInPage}
            << S::SignedOut << StaysOut;
        QTest::newRow("at the sign-in page when the probe ends") << QList<E>{E::Challenged, E::MailEnd, E::ProbeEnded}
                                                                 << QStringList{SignInPage} << S::SignedOut << StaysOut;
        // With no mark yet, the probe's end settles on SignedOut and hides the panels. The marked
        // page then arrives after the probe and signs the user in at once.
        QTest::newRow("the probe's end first: the sign-in follows it")
            << QList<E>{E::Challenged, E::MailEnd, E::ProbeEnded, E::MailEnd} << QStringList{SignInPage, MarkedInbox}
            << S::SignedIn << QStringList{"HidePanels", "ShowPanels"};
        QTest::newRow("the probe finds the user signed in")
            << QList<E>{E::MailEnd, E::ProbeEnded} << QStringList{MarkedInbox} << S::SignedIn << SignsIn;
        // a probe sent again is answered afresh: what the mail pane showed before it does not count
        QTest::newRow("marked before the probe was sent again")
            << QList<E>{E::Challenged, E::MailEnd, E::ProbeEnded, E::ProbeAgain, E::Challenged, E::ProbeEnded}
            << QStringList{MarkedInbox} << S::SignedOut << QStringList{"ShowPanels", "HidePanels"};
        // The counterpart of the row above: here the mark falls within the second probe, so it
        // outweighs that probe's challenge. HidePanels comes from the first probe's end and
        // ShowPanels from the second's.
        QTest::newRow("marked while the probe was out again")
            << QList<E>{E::Challenged, E::ProbeEnded, E::ProbeAgain, E::Challenged, E::MailEnd, E::ProbeEnded}
            << QStringList{MarkedInbox} << S::SignedIn << QStringList{"HidePanels", "ShowPanels"};
    }

    void aSignInDuringTheProbeOutweighsItsChallenge()
    {
        QFETCH(QList<TSignInEvent>, events);
        QFETCH(QStringList, addresses);
        TLookJournal Look;
        TSignIn SignIn(Look);
        SignIn.Begin();
        // Begin has asked for HidePanels, which is not part of the expected lists. The signal is
        // not connected here, so the lists hold looks alone.
        Look.Calls.clear();
        for (const TSignInEvent Event : events)
            Send(SignIn, Event, Event == TSignInEvent::MailEnd ? addresses.takeFirst() : QString());
        QTEST(SignIn.State(), "to");
        QTEST(Look.Calls, "calls");
    }

    // Sends no event: what is checked is the window as Build leaves it.
    void startsProbingInTheSignedOutLook()
    {
        QVERIFY(W.SignIn().FirstCheck());
        QVERIFY(W.SignIn().SignedIn());
        QCOMPARE(Look(), TLook::SignedOut);
        QCOMPARE(VisiblePanes(), QStringList{"crm1"});
        // isHidden reads the image's own flag, so an ancestor that is hidden or not yet shown does
        // not affect the answer.
        QVERIFY(!W.Child<TImage>(QStringLiteral("imgMail2"))->isHidden());
        for (TImage *Selected :
             {W.Child<TImage>(QStringLiteral("imgCalendar2")), W.Child<TImage>(QStringLiteral("imgContacts2")),
              W.Child<TImage>(QStringLiteral("imgTasks2"))})
            QVERIFY(Selected->isHidden());
        // the probe goes out after the inbox, with SignedIn raised
        QCOMPARE(W.Engine->Journal,
                 QStringList({QStringLiteral("crm1 ") + ServiceApps()[0].Address(),
                              QStringLiteral("crm2 ") + ServiceAddress::Feed()}));
    }

    // In the second row Reach has already had one request declined, so the test's own request is
    // the second during the same probe.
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
        // Declining lowers the flag whatever the state was; for a signed-in user this is the
        // sign-out that leaves the look alone.
        QVERIFY(!W.SignIn().SignedIn());
        QCOMPARE(Look(), Before); // the look is not changed by the request itself
        QVERIFY(W.Engine->Journal.isEmpty());
        // A request does not end the probe. FirstCheck stays raised in both probing states until
        // the calendar pane's load end.
        QCOMPARE(W.SignIn().FirstCheck(), state == TState::Probing || state == TState::ProbingSignedOut);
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
        // Whether panes 2 to 4 are loaded. Mail reloads need a count of their own because they
        // leave no entry in the journal: the calendar row with one reload expects the journal to
        // be empty.
        QTest::addColumn<bool>("secondaryLoads");
        QTest::addColumn<int>("mailReloads");

        QTest::newRow("probe ends signed in") << TState::Probing << TEvent::CalendarEnd << ServiceAddress::Feed()
                                              << TLook::SignedIn << false << true << true << 0;
        QTest::newRow("probe ends signed out")
            << TState::ProbingSignedOut << TEvent::CalendarEnd << ServiceAddress::Feed() << TLook::SignedOut << false
            << false << false << 0;
        // While probing, the calendar pane's load end means just that the probe has ended. No
        // challenge came before it, so the user counts as signed in, even at this address.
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
            << TState::SignedIn << TEvent::CalendarEnd << ServiceApps()[1].Address() << TLook::SignedIn << false << true
            << false << 0;
        QTest::newRow("signed in, contacts at the sign-in page")
            << TState::SignedIn << TEvent::ContactsEnd << SignInPage << TLook::SignedOut << false << false << false
            << 1;
        // The tasks pane is not watched: the event that signs the user out from contacts changes
        // nothing here.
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

    // The same rules as in stateTransitions, now through the whole window: a fake pane reports,
    // and the outcome is read from widgets, flags, loads and reloads.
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
        QTEST(W.SignIn().FirstCheck(), "firstCheck");
        QTEST(W.SignIn().SignedIn(), "signedIn");
        QFETCH(bool, secondaryLoads);
        // Compared whole, so a load too many fails as well as a missing one or a wrong order.
        QCOMPARE(W.Engine->Journal, secondaryLoads ? SecondaryLoads() : QStringList());
        // Reach does not reset this count, so the expected figure covers the way to the starting
        // state as well.
        QTEST(W.Mail()->Reloads, "mailReloads");
        // whatever happens, the mail pane is visible: the window never goes blank here
        QVERIFY(W.Mail()->Visible());
        if (Look() == TLook::SignedOut)
            QCOMPARE(VisiblePanes(), QStringList{"crm1"});
    }

    // The rows separate the visible pane from the one that reaches the page. Focus depends on the
    // latter: contacts leaves it alone even when it is the pane being shown.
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
        // Set on the panes directly, so that the one named by the row is visible and mail is
        // hidden at the start.
        for (int Number = 1; Number <= 4; ++Number)
            W.Pane(Number)->setVisible(Number == visible);
        // Asked for away from mail, so that finding it on pane 1 afterwards proves a move.
        W.Pane(4)->setFocus();

        PaneOf(event)->Arrive(SignInPage);

        QCOMPARE(VisiblePanes(), QStringList{"crm1"});
        // A widget with a focus proxy hands the focus on to it, so the proxy is what the form
        // reports. Comparing the equality with the expected value also checks the rows where the
        // focus must stay away from mail.
        QCOMPARE(W.Form->focusWidget() == W.Pane(1)->focusProxy(), focused);
    }

    void eventsOfOtherBrowsersAndFramesAreIgnored_data()
    {
        QTest::addColumn<TFrom>("from");
        QTest::newRow("pop-up window") << TFrom::Popup;
        QTest::newRow("sub-frame") << TFrom::SubFrame;
        QTest::newRow("no browser") << TFrom::NoBrowser;
    }

    // Two halves: the foreign load end must not end the probe, and later must not sign the user
    // in. The first leaves the window probing, which is what lets Reach be called after it.
    void eventsOfOtherBrowsersAndFramesAreIgnored()
    {
        QFETCH(TFrom, from);
        W.Calendar()->LoadEnd(from);
        QVERIFY(W.SignIn().FirstCheck()); // the probe has not answered
        Reach(TState::SignedOut);
        // The address is set without an arrival, so that the load end can come from the given
        // source. From the pane's own page this address would sign the user in, as the transitions
        // table shows; the source alone makes the difference.
        W.Mail()->Url = MarkedInbox;
        W.Mail()->LoadEnd(from);
        QVERIFY(!W.SignIn().SignedIn());
        QCOMPARE(Look(), TLook::SignedOut);
    }

    // An event without a frame is taken as the main page's, unlike one without a browser, which is
    // ignored. With no challenge before it, it ends the probe signed in.
    void loadEndWithoutFrameCounts()
    {
        W.Calendar()->LoadEnd(TFrom::NoFrame);
        QVERIFY(!W.SignIn().FirstCheck());
        QCOMPARE(Look(), TLook::SignedIn);
    }

    // The three applications were loaded once on the way to SignedIn. After a sign-out they have
    // to be loaded again, since a later sign-in must not leave them as they were.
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

    // Signing in loads the other three panes but brings none of them forward.
    void signedInLookKeepsMailTheVisiblePane()
    {
        Reach(TState::SignedIn);
        QCOMPARE(VisiblePanes(), QStringList{"crm1"});
    }
};

// The tests build real widgets, so they need the QApplication this macro creates. The moc output
// is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
