// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The secondary panes' loads on fake panes: held while the shown page has not answered, sent in the table's
// order once it has, at once to a pane the user shows, dropped by a sign-out; and the longest hold.

#include "config/serviceaddresses.h"
#include "config/servicehosts.h"
#include "windowfixture.h"

#include "window/applications.h"
#include "window/firstloads.h"

#include <QElapsedTimer>

namespace {

const QString SignInPage = QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin?continue=x");
const QString MarkedInbox = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox");

} // namespace

// Most tests here play a script: Step turns words into events on the fake mail and calendar panes,
// the window reacts, and Loaded reads from the engine's Journal which applications were sent. The
// calendar pane also plays the sign-in probe, so its events mean different things before and after
// it is shown. The last two tests leave the window's own loader aside and drive a TFirstLoads of
// their own, always in the order LoadBegun, Send, LoadEnded.
class TestFirstLoads : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // The panes the window has sent to their applications so far, in order.
    QStringList Loaded() const
    {
        // A Journal line is the pane's name, a space and the address. It counts only if the
        // address is exactly that of an application from index 1 on, so the first application's
        // loads and any other address are passed over. A pane sent twice is listed twice, so the
        // expected lists also rule out repeats.
        QStringList Names;
        for (const QString &Line : W.Engine->Journal) {
            const QString Pane = Line.section(QLatin1Char(' '), 0, 0);
            for (size_t Index = 1; Index < ServiceApps().size(); ++Index)
                if (Line == Pane + QLatin1Char(' ') + ServiceApps()[Index].Address())
                    Names << Pane;
        }
        return Names;
    }

    // An unknown step fails the row, so a misspelt one cannot pass as an event that had no effect.
    void Step(const QString &What)
    {
        if (What == "mail starts")
            W.Mail()->LoadStart();
        else if (What == "mail ends")
            W.Mail()->LoadEnd();
        else if (What == "mail ends with no answer")
            W.Mail()->LoadEnd(TFakeChromium::TFrom::MainFrame, 0);
        else if (What == "mail ends in a pop-up")
            W.Mail()->LoadEnd(TFakeChromium::TFrom::Popup);
        else if (What == "mail is at the sign-in page")
            W.Mail()->Arrive(SignInPage);
        else if (What == "mail arrives signed in")
            W.Mail()->Arrive(MarkedInbox);
        else if (What == "mail gives up at the signed-in inbox") {
            // The address is set without an arrival and the load then ends with status 0: a
            // signed-in address alone must not count as an answer.
            W.Mail()->Url = MarkedInbox;
            W.Mail()->LoadEnd(TFakeChromium::TFrom::MainFrame, 0);
        } else if (What == "probe ends")
            W.Calendar()->Arrive(ServiceAddress::Feed());
        else if (What == "probe challenged")
            W.Calendar()->AuthCredentials();
        else if (What == "calendar shown")
            W.Form->ShowCellPane(1);
        else if (What == "calendar starts")
            W.Calendar()->LoadStart();
        else if (What == "calendar ends")
            W.Calendar()->LoadEnd();
        else
            QFAIL(qPrintable(QStringLiteral("no such step: ") + What));
    }

private slots:
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    // Each row: what the panes report, in order; the secondary panes sent to their applications by then.
    void heldUntilTheShownPageAnswers_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("loaded");
        const QStringList All{"crm2", "crm3", "crm4"};
        // clang-format off
        QTest::newRow("inbox in before the probe's end") << QStringList{"mail starts", "mail ends", "probe ends"} << All;
        // The same start as the row above without the mail's end, which shows that the probe's end
        // alone releases nothing.
        QTest::newRow("inbox still loading") << QStringList{"mail starts", "probe ends"} << QStringList();
        QTest::newRow("inbox in after the probe's end") << QStringList{"mail starts", "probe ends", "mail ends"} << All;
        // Status 0 stands for a load that ended without any reply from the server.
        QTest::newRow("a load given up is no answer") << QStringList{"mail starts", "probe ends", "mail ends with no answer"} << QStringList();
        QTest::newRow("a pop-up's load end is not the inbox's") << QStringList{"mail starts", "probe ends", "mail ends in a pop-up"} << QStringList();
        QTest::newRow("calendar shown: its load at once") << QStringList{"mail starts", "probe ends", "calendar shown"} << QStringList{"crm2"};
        // Once the calendar is shown, the hold depends on its page. The mail's end, which would
        // have released everything before, no longer does, so crm3 and crm4 stay back.
        QTest::newRow("calendar shown: the others follow its page") << QStringList{"mail starts", "probe ends", "calendar shown", "calendar starts", "mail ends"} << QStringList{"crm2"};
        // crm2 went when the calendar was shown, crm3 and crm4 when its page ended; together they
        // still make the table's order.
        QTest::newRow("calendar shown, its page in") << QStringList{"mail starts", "probe ends", "calendar shown", "calendar starts", "calendar ends"} << All;
        QTest::newRow("a sign-out drops them") << QStringList{"mail starts", "probe ends", "mail is at the sign-in page"} << QStringList();
        QTest::newRow("signed out: nothing to send") << QStringList{"probe challenged", "mail starts", "probe ends", "mail is at the sign-in page"} << QStringList();
        // Here the probe ended while signed out, so the inbox's arrival both reports the sign-in
        // and answers for the shown page.
        QTest::newRow("sign-in answered with the inbox") << QStringList{"probe challenged", "probe ends", "mail is at the sign-in page", "mail arrives signed in"} << All;
        QTest::newRow("sign-in ends in a load given up") << QStringList{"probe challenged", "probe ends", "mail is at the sign-in page", "mail starts", "mail gives up at the signed-in inbox", "mail starts"} << QStringList();
        // Continues the row above by one step: the second mail load gets its answer, and only then
        // do the panes go.
        QTest::newRow("sign-in given up, then the inbox") << QStringList{"probe challenged", "probe ends", "mail is at the sign-in page", "mail starts", "mail gives up at the signed-in inbox", "mail starts", "mail ends"} << All;
        // clang-format on
    }

    void heldUntilTheShownPageAnswers()
    {
        QFETCH(QStringList, steps);
        for (const QString &What : steps)
            Step(What);
        // Only the final state is compared. When a load goes out shows by setting a row against
        // one that stops a step earlier.
        QTEST(Loaded(), "loaded");
    }

    void theLongestHoldSendsThemInOrder()
    {
        TFakeChromium *Shown = W.Mail();
        // Drops the loads the window made while being built, so the Journal holds only what Loads
        // sends.
        W.Engine->Journal.clear();
        // A short hold given here keeps the test quick; no answer is reported before it runs out.
        TFirstLoads Loads(nullptr, std::chrono::milliseconds(200));
        // Marks the shown page as pending; the Send below is held because of it.
        Loads.LoadBegun(Shown);
        QElapsedTimer Held;
        // Started before Send, so the measured time cannot come out shorter than the hold itself.
        Held.start();
        Loads.Send({{W.Contacts(), QStringLiteral("c")}, {W.Tasks(), QStringLiteral("t")}}, Shown);
        QVERIFY(W.Engine->Journal.isEmpty());
        QTRY_COMPARE(W.Engine->Journal, (QStringList{"crm3 c", "crm4 t"}));
        QVERIFY(Held.elapsed() >= 200);
        // once sent, nothing is held: the shown page's answer sends nothing more
        Loads.LoadEnded(Shown, 200);
        QCOMPARE(W.Engine->Journal.size(), 2);
    }

    void aPaneGoneIsSkipped()
    {
        W.Engine->Journal.clear();
        TFirstLoads Loads(nullptr);
        Loads.LoadBegun(W.Mail());
        // A pane besides the window's own, so that it can be deleted while its load is held.
        // Deleting it also takes it off its parent, which will not delete it again.
        auto *Gone = new TFakeChromium(W.Form.get(), 99);
        Loads.Send({{Gone, QStringLiteral("g")}, {W.Tasks(), QStringLiteral("t")}}, W.Mail());
        delete Gone;
        // An error status is still an answer: 500 releases the held loads, where 0 would not.
        Loads.LoadEnded(W.Mail(), 500);
        QCOMPARE(W.Engine->Journal, QStringList{"crm4 t"});
    }
};

QTEST_MAIN(TestFirstLoads)
#include "tst_firstloads.moc"
