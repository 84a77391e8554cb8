// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window does with the pages the panes do not show, and with the pages' requests for devices,
// on fake panes.

#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "window/applications.h"
#include "config/servicehosts.h"
#include "widgets/image.h"
#include "widgets/question.h"
#include "widgets/statusbar.h"

using TMediaAccess = TCustomChromium::TMediaAccess;

class TestOutside : public QObject
{
    Q_OBJECT

    TWindowFixture W;

private slots:
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    void anOpenerThatCannotStartIsReported()
    {
        // The offscreen platform has no desktop services: starting the browser fails.
        const QString Address = QStringLiteral("https://example.org/a?b=c");
        W.Contacts()->DoOpenOutside(Address);
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0),
                 QStringLiteral("Could not open ") + Address);
    }

    void composeShowsTheMailPane_data()
    {
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<QString>("loaded"); // empty: nothing loaded
        QTest::newRow("plain") << "mailto:someone@example.org"
                               << ServiceAddress::Compose(QStringLiteral("mailto:someone@example.org"));
        QTest::newRow("with fields") << "mailto:a@example.org?subject=Hi%20there&body=x%26y"
                                     << ServiceAddress::Compose(
                                            QStringLiteral("mailto:a@example.org?subject=Hi%20there&body=x%26y"));
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("not mailto") << "https://example.org/" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("junk") << "mailto:%zz" << "";
        // clang-format on
    }

    void composeShowsTheMailPane()
    {
        QFETCH(QString, mailto);
        QFETCH(QString, loaded);
        // signed in, the calendar in view
        W.Calendar()->Arrive(ServiceAddress::Feed());
        W.Click(QStringLiteral("imgCalendar3"));
        const int Before = int(W.Mail()->Loaded.size());
        W.Calendar()->DoCompose(mailto);
        if (loaded.isEmpty()) {
            QCOMPARE(W.Mail()->Loaded.size(), Before);
            QVERIFY(W.Calendar()->Visible());
            return;
        }
        QCOMPARE(W.Mail()->Loaded.value(Before), loaded);
        QVERIFY(W.Mail()->Visible());
        QVERIFY(!W.Calendar()->Visible());
        QCOMPARE(W.Form->windowTitle(), CaptionPrefix + W.Form->PaneTitle(0));
    }

    void composeWaitsForTheSignIn_data()
    {
        QTest::addColumn<bool>("signedIn"); // what the start-up probe finds
        QTest::newRow("probe finds the user signed in") << true;
        QTest::newRow("user signs in on the sign-in page") << false;
    }

    void composeWaitsForTheSignIn()
    {
        QFETCH(bool, signedIn);
        const QString Mailto = QStringLiteral("mailto:someone@example.org");
        const QString Compose = ServiceAddress::Compose(Mailto);
        // asked for at start-up, while the probe is out: the mail pane goes on as it does without it
        W.Form->ComposeMail(Mailto);
        QVERIFY(!W.Mail()->Loaded.contains(Compose));
        if (!signedIn) {
            QVERIFY(!W.Calendar()->AuthCredentials());
            W.Calendar()->Arrive(ServiceAddress::Feed());
            QVERIFY(W.Child(QStringLiteral("PanelMenu"))->isHidden());
            QVERIFY(!W.Mail()->Loaded.contains(Compose));
            // the sign-in ends on the inbox with the signed-in marker
            W.Mail()->Arrive(QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox"));
        } else {
            W.Calendar()->Arrive(ServiceAddress::Feed());
        }
        QVERIFY(W.SignIn().SignedIn());
        QVERIFY(!W.Child(QStringLiteral("PanelMenu"))->isHidden());
        QCOMPARE(W.Mail()->Loaded.count(Compose), 1);
        QCOMPARE(W.Mail()->Loaded.constLast(), Compose);
        QVERIFY(W.Mail()->Visible());
        // asked for once only: a later sign-in does not open it again
        W.Mail()->Arrive(QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin?continue=x"));
        W.Mail()->Arrive(QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox"));
        QCOMPARE(W.Mail()->Loaded.count(Compose), 1);
    }

    // Started signed out, the compose view follows the sign-in the user makes in the mail pane, once,
    // whatever the order in which the engine brings the probe's answer and the mail pane's load ends.
    void composeFollowsTheSignInWhateverTheOrder_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("signedIn"); // once the steps are done
        // "challenge": the probe's credentials request; "probe": its load end; "sign-in page", "marked": the
        // mail pane's load ends there; "redirect": its load cut short by the engine at a redirect to the
        // marked inbox, which it loads afresh
        QTest::newRow("the sign-in ends before the probe's answer")
            << QStringList{"challenge", "sign-in page", "redirect", "marked", "probe"} << true;
        QTest::newRow("the challenge comes after the sign-in")
            << QStringList{"sign-in page", "redirect", "marked", "challenge", "probe"} << true;
        QTest::newRow("the probe answers between the redirect and the inbox")
            << QStringList{"challenge", "sign-in page", "redirect", "probe"} << true;
        QTest::newRow("the probe answers before the sign-in")
            << QStringList{"challenge", "sign-in page", "probe", "redirect", "marked"} << true;
        QTest::newRow("sent back to the sign-in page before the probe's answer")
            << QStringList{"challenge", "marked", "sign-in page", "probe"} << false;
    }

    void composeFollowsTheSignInWhateverTheOrder()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, signedIn);
        const QString Mailto = QStringLiteral("mailto:someone@example.org");
        const QString Compose = ServiceAddress::Compose(Mailto);
        const QString SignInPage = QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin?continue=x");
        const QString Marked = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1");
        W.Form->ComposeMail(Mailto);
        for (const QString &Step : steps) {
            if (Step == QLatin1String("challenge"))
                QVERIFY(!W.Calendar()->AuthCredentials());
            else if (Step == QLatin1String("probe"))
                W.Calendar()->Arrive(ServiceAddress::Feed());
            else if (Step == QLatin1String("sign-in page"))
                W.Mail()->Arrive(SignInPage);
            else if (Step == QLatin1String("redirect"))
                W.Mail()->FailToArrive(Marked);
            else
                W.Mail()->Arrive(Marked + QStringLiteral("#inbox"));
        }
        QCOMPARE(W.SignIn().SignedIn(), signedIn);
        QCOMPARE(W.Mail()->Loaded.count(Compose), signedIn ? 1 : 0);
        if (!signedIn)
            W.Mail()->Arrive(Marked);
        QVERIFY(!W.Child(QStringLiteral("PanelMenu"))->isHidden());
        QCOMPARE(W.Mail()->Loaded.count(Compose), 1);
        QCOMPARE(W.Mail()->Loaded.constLast(), Compose);
        // the compose view arrives; a later sign-in does not open it again
        W.Mail()->Arrive(Compose);
        W.Mail()->Arrive(SignInPage);
        W.Mail()->Arrive(Marked);
        QCOMPARE(W.Mail()->Loaded.count(Compose), 1);
    }

    void composeViewsFollowOneAnotherInOrder_data()
    {
        QTest::addColumn<bool>("atStartUp"); // asked for while the probe is out, or once signed in
        QTest::newRow("handed over during start-up") << true;
        QTest::newRow("handed over while signed in") << false;
    }

    void composeViewsFollowOneAnotherInOrder()
    {
        QFETCH(bool, atStartUp);
        const QStringList Mailtos{QStringLiteral("mailto:one@example.org"), QStringLiteral("mailto:two@example.org"),
                                  QStringLiteral("mailto:three@example.org")};
        QStringList Composes;
        for (const QString &Mailto : Mailtos)
            Composes << ServiceAddress::Compose(Mailto);
        const auto Asked = [&] {
            QStringList Loaded;
            for (const QString &Address : W.Mail()->Loaded)
                if (Composes.contains(Address))
                    Loaded << Address;
            return Loaded;
        };
        if (!atStartUp)
            W.Calendar()->Arrive(ServiceAddress::Feed());
        for (const QString &Mailto : Mailtos)
            W.Form->ComposeMail(Mailto);
        if (atStartUp) {
            QCOMPARE(Asked(), QStringList());
            W.Calendar()->Arrive(ServiceAddress::Feed());
        }
        // one compose view at a time: the next when the pane has the one before it
        QCOMPARE(Asked(), Composes.mid(0, 1));
        // a load cut short is not the compose view arriving
        W.Mail()->FailToArrive(ServiceApps()[0].Address());
        QCOMPARE(Asked(), Composes.mid(0, 1));
        W.Mail()->Arrive(Composes[0]);
        QCOMPARE(Asked(), Composes.mid(0, 2));
        W.Mail()->Arrive(Composes[1]);
        QCOMPARE(Asked(), Composes);
        W.Mail()->Arrive(Composes[2]);
        QCOMPARE(Asked(), Composes);
        // with none waiting, the next one opens at once
        const QString Later = ServiceAddress::Compose(QStringLiteral("mailto:four@example.org"));
        W.Form->ComposeMail(QStringLiteral("mailto:four@example.org"));
        QCOMPARE(W.Mail()->Loaded.constLast(), Later);
    }

    // A flood of requests before the sign-in keeps the first ones, as many as the queue holds, and drops the
    // rest: the window is never minutes of compose views behind.
    void aFloodOfComposeRequestsIsBounded()
    {
        QStringList Composes;
        for (int Index = 0; Index < 200; ++Index) {
            const QString Mailto = QStringLiteral("mailto:n%1@example.org").arg(Index);
            Composes << ServiceAddress::Compose(Mailto);
            W.Form->ComposeMail(Mailto);
        }
        W.Calendar()->Arrive(ServiceAddress::Feed());
        // each compose view opens when the pane has the one before it, until none waits
        QStringList Opened;
        for (QString Last = W.Mail()->Loaded.constLast(); Composes.contains(Last) && !Opened.contains(Last);
             Last = W.Mail()->Loaded.constLast()) {
            Opened << Last;
            W.Mail()->Arrive(Last);
        }
        QCOMPARE(Opened, Composes.mid(0, TComposeQueue::Capacity));
    }

    void theComposeAddressCarriesTheMailtoAddressWhole()
    {
        QCOMPARE(ServiceAddress::Compose(QStringLiteral("mailto:a@b.example?subject=x&cc=c@d.example")),
                 QStringLiteral("https://" POSTVANE_MAIL_HOST
                                "/mail/?extsrc=mailto&url=mailto%3Aa%40b.example%3Fsubject%3Dx%26cc%3Dc%40d.example"));
    }

    void devicesAreAskedOncePerSiteAndKind()
    {
        TQuestion *Question = W.Child<TQuestion>(QStringLiteral("MediaQuestion"));
        Question->SetNextAnswer(true);
        QVERIFY(W.Calendar()->DoMediaAccessRequest(QStringLiteral("meet.example"), TMediaAccess::CameraAndMicrophone));
        QCOMPARE(Question->Asked(), 1);
        QVERIFY(Question->LastText().contains(QLatin1String("meet.example")));
        QVERIFY(Question->LastText().contains(QLatin1String("camera and microphone")));
        // remembered for the run, from any pane
        QVERIFY(W.Mail()->DoMediaAccessRequest(QStringLiteral("meet.example"), TMediaAccess::CameraAndMicrophone));
        QCOMPARE(Question->Asked(), 1);
        // another kind, or another site, is asked anew; a no is remembered too
        Question->SetNextAnswer(false);
        QVERIFY(!W.Calendar()->DoMediaAccessRequest(QStringLiteral("meet.example"), TMediaAccess::Screen));
        QVERIFY(!W.Calendar()->DoMediaAccessRequest(QStringLiteral("meet.example"), TMediaAccess::Screen));
        Question->SetNextAnswer(false);
        QVERIFY(!W.Calendar()->DoMediaAccessRequest(QStringLiteral("other.example"), TMediaAccess::Camera));
        QCOMPARE(Question->Asked(), 3);
    }
};

QTEST_MAIN(TestOutside)
#include "tst_outside.moc"
