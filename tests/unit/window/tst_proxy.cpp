// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Credentials requests on fake panes: a proxy's asks the user and leaves the sign-in state alone; a
// server's is declined without a word, on every pane.

#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "widgets/proxydialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

namespace {

// Where the sign-in stands when a challenge comes in; Reach() brings the window there.
enum class TState { Probing, SignedIn, SignedOut };

} // namespace

// Lets the enum be kept in a QVariant, as the test data columns need. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TState)

class TestProxy : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // A challenge declined during the probe marks the user as signed out, and the arrival at the
    // feed then ends the probe with that result. Without the challenge the same arrival means
    // signed in. The journal is emptied last, so that a test finds only what its own events
    // caused.
    void Reach(TState State)
    {
        if (State == TState::SignedOut)
            W.Calendar()->AuthCredentials();
        if (State != TState::Probing)
            W.Calendar()->Arrive(ServiceAddress::Feed());
        W.Engine->Journal.clear();
    }

    // isVisibleTo() tells whether the menu would show if the window did, so it works in tests that
    // never show the window.
    bool MenuShown() const { return W.Child(QStringLiteral("PanelMenu"))->isVisibleTo(W.Form.get()); }
    // Puts an answer in store for the dialog. HasNextAnswer() later tells whether it was used,
    // which is how the tests know whether the user was asked.
    void Answer(const char *User, const char *Password)
    {
        W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))
            ->SetNextAnswer(TProxyDialog::TAnswer{QString::fromUtf8(User), QString::fromUtf8(Password)});
    }

private slots:
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    void proxyAsksTheUserAndIsNoSignOut_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<TState>("state");
        // Four panes in three states make twelve rows, because a proxy can stand in the way of any
        // pane at any time.
        for (int Pane = 1; Pane <= 4; ++Pane) {
            QTest::addRow("crm%d, probing", Pane) << Pane << TState::Probing;
            QTest::addRow("crm%d, signed in", Pane) << Pane << TState::SignedIn;
            QTest::addRow("crm%d, signed out", Pane) << Pane << TState::SignedOut;
        }
    }

    void proxyAsksTheUserAndIsNoSignOut()
    {
        QFETCH(int, pane);
        QFETCH(TState, state);
        Reach(state);
        // The sign-in state and the look are noted before the challenge, since a proxy's challenge
        // must leave them as they were in every row.
        const bool WasSignedIn = W.SignIn().SignedIn(), WasFirstCheck = W.SignIn().FirstCheck(), HadMenu = MenuShown();
        Answer("ann", "s3cret");
        QString Username, Password;
        // The first argument marks the challenge as a proxy's. The result tells whether
        // credentials were given, and the two strings receive them.
        QVERIFY(W.Pane(pane)->AuthCredentials(true, &Username, &Password));
        QCOMPARE(Username, QStringLiteral("ann"));
        QCOMPARE(Password, QStringLiteral("s3cret"));
        QVERIFY(!W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->HasNextAnswer());
        QVERIFY(W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))
                    ->LastPrompt()
                    .contains(QStringLiteral("mail.example")));
        QCOMPARE(W.SignIn().SignedIn(), WasSignedIn);
        QCOMPARE(W.SignIn().FirstCheck(), WasFirstCheck);
        QCOMPARE(MenuShown(), HadMenu);
        // The challenge alone makes no pane load a page.
        QVERIFY(W.Engine->Journal.isEmpty());
    }

    void cancelledDialogDeclines()
    {
        W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->SetNextAnswer(std::nullopt);
        QVERIFY(!W.Calendar()->AuthCredentials(true));
        // SignedIn() is raised from the start of the probe. A server's challenge to the calendar
        // pane would have lowered it; a cancelled proxy dialog does not.
        QVERIFY(W.SignIn().SignedIn());
        // the mail pane, challenged at the same time, and the calendar pane trying again are not asked
        Answer("ann", "later");
        // After a cancel the later challenges are declined as well. The answer put in store above
        // would have been used had either of them opened the dialog.
        QVERIFY(!W.Mail()->AuthCredentials(true));
        QVERIFY(!W.Calendar()->AuthCredentials(true));
        QVERIFY(W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->HasNextAnswer());
        // The probe can still end as signed in after the cancel, and the menu appears.
        W.Calendar()->Arrive(ServiceAddress::Feed());
        QVERIFY(MenuShown());
    }

    void serverChallengesAreDeclinedWithoutAsking_data()
    {
        // The calendar pane has no row, because a server's challenge there is the sign that the
        // user is signed out.
        QTest::addColumn<int>("pane");
        QTest::newRow("crm1") << 1;
        QTest::newRow("crm3") << 3;
        QTest::newRow("crm4") << 4;
    }

    void serverChallengesAreDeclinedWithoutAsking()
    {
        QFETCH(int, pane);
        Reach(TState::SignedIn);
        Answer("ann", "s3cret");
        QVERIFY(!W.Pane(pane)->AuthCredentials(false));
        QVERIFY(W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->HasNextAnswer()); // not asked
        QVERIFY(W.SignIn().SignedIn());
    }

    void oneAnswerServesEveryPaneUntilRefused()
    {
        Answer("ann", "first");
        QString Password;
        QVERIFY(W.Mail()->AuthCredentials(true, nullptr, &Password));
        QCOMPARE(Password, QStringLiteral("first"));
        // the calendar pane meets the same proxy: the answer is given without asking
        Answer("ann", "second");
        // The calendar pane gets "first" from the earlier answer; "second" is in store only to
        // show that the dialog stays closed.
        QVERIFY(W.Calendar()->AuthCredentials(true, nullptr, &Password));
        QCOMPARE(Password, QStringLiteral("first"));
        QVERIFY(W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->HasNextAnswer());
        // the mail pane asked again: the proxy refused the answer, and the user is asked anew
        QVERIFY(W.Mail()->AuthCredentials(true, nullptr, &Password));
        // A repeated challenge to the same pane drops the kept answer, so "second" is now taken
        // from the dialog.
        QCOMPARE(Password, QStringLiteral("second"));
        QVERIFY(!W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->HasNextAnswer());
    }

    void aChallengeMetWhileTheDialogIsOpenWaitsForItsAnswer()
    {
        // The real dialog, asked for the mail pane; while it is open the calendar pane meets the same
        // proxy, and then the user answers.
        bool CalendarGiven = false;
        QString CalendarPassword;
        int DialogsOpen = 0;
        // The timer fires once an event loop runs, and that is the loop of the dialog opened by
        // the mail pane's call below. The calendar's challenge is thus made from inside that
        // dialog.
        QTimer::singleShot(0, [&] { CalendarGiven = W.Calendar()->AuthCredentials(true, nullptr, &CalendarPassword); });
        // Comes later than the calendar's challenge, so that both panes are waiting when the
        // fields are filled in and the dialog is accepted.
        QTimer::singleShot(200, [&] {
            const auto Widgets = QApplication::topLevelWidgets();
            // Counted before the dialog is accepted: a second one opened for the calendar pane
            // would make this 2.
            DialogsOpen = int(std::count_if(Widgets.begin(), Widgets.end(), [](const QWidget *Widget) {
                return qobject_cast<const QDialog *>(Widget) && Widget->isVisible();
            }));
            auto *Dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(Dialog);
            const auto Fields = Dialog->findChildren<QLineEdit *>();
            QCOMPARE(Fields.size(), 2);
            Fields[0]->setText(QStringLiteral("ann"));
            Fields[1]->setText(QStringLiteral("s3cret"));
            Dialog->accept();
        });
        // a second dialog would wait for ever: it is cancelled after a while
        QTimer::singleShot(3000, [] {
            // Goes on until no modal dialog is left, since several may lie on top of each other
            // and each blocks those below.
            while (auto *Dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                Dialog->reject();
        });
        QString MailPassword;
        // Does not return before the dialog is closed. The timers above do their work during this
        // call, so they have to be set up first.
        QVERIFY(W.Mail()->AuthCredentials(true, nullptr, &MailPassword));
        QCOMPARE(MailPassword, QStringLiteral("s3cret"));
        QCOMPARE(DialogsOpen, 1);
        QVERIFY(CalendarGiven);
        QCOMPARE(CalendarPassword, QStringLiteral("s3cret"));
        QVERIFY(!W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->IsOpen());
    }
};

QTEST_MAIN(TestProxy)
#include "tst_proxy.moc"
