// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the real engine against the fake provider: start-up, the probe both ways, sign-in
// and sign-out noticed, pop-ups, the menu and the progress indicator.

#include "e2emain.h"
#include "realwindow.h"

#include "widgets/image.h"
#include "widgets/statusbar.h"
#include "config/serviceaddresses.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <array>
#include <map>
#include <ranges>

class TestE2eWindow : public QObject
{
    Q_OBJECT

    TRealWindow W;
    // What the handlers saw, recorded by wrapping them.
    int Credentials = 0;
    QStringList CalendarLoadEnds;
    QList<TCefWindowHandle> MailLoadEndHandles;

    FakeProvider &Provider() { return TRealWindow::Provider(); }
    const QString &Mail() { return Provider().hosts().mail; }
    const QString &Web() { return Provider().hosts().web; }

    // Counts the calendar pane's credentials requests, then lets the window's provider answer them.
    struct TCountingProvider final : ICredentialsProvider
    {
        ICredentialsProvider *Original = nullptr;
        int *Count = nullptr;
        std::optional<TCredentials> Credentials(TCustomChromium *Pane, const TCredentialsRequest &Request) override
        {
            ++*Count;
            return Original->Credentials(Pane, Request);
        }
    } CountingProvider;

    void Record()
    {
        CountingProvider.Original = W.Pane(2)->CredentialsProvider();
        CountingProvider.Count = &Credentials;
        W.Pane(2)->SetCredentialsProvider(&CountingProvider);
        QObject::connect(W.Pane(2), &TCustomChromium::loadEnded, W.Form.get(),
                         [this](TCefWindowHandle, int) { CalendarLoadEnds << W.Pane(2)->Address(); });
        QObject::connect(W.Pane(1), &TCustomChromium::loadEnded, W.Form.get(),
                         [this](TCefWindowHandle Browser, int) { MailLoadEndHandles << Browser; });
    }

    bool MenuShown() const { return !W.Child(QStringLiteral("PanelMenu"))->isHidden(); }
    bool IndicatorIdle() const
    {
        return !W.Child<QTimer>(QStringLiteral("Timer1"))->isActive() &&
            W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden();
    }

    [[nodiscard]] bool OpenSignedIn()
    {
        if (!W.Open(true))
            return false;
        Record();
        return QTest::qWaitFor([this] { return MenuShown(); }, TRealWindow::Timeout) &&
            QTest::qWaitFor([this] { return W.Form->windowTitle() == "TORVEN POSTVANE - Inbox - Fake Mail"; },
                            TRealWindow::Timeout);
    }

private slots:
    void init()
    {
        Credentials = 0;
        CalendarLoadEnds.clear();
        MailLoadEndHandles.clear();
    }
    void cleanup() { W.Close(); }

    void startSignedIn()
    {
        QVERIFY(OpenSignedIn());
        QCOMPARE(Credentials, 0);
        // the probe's load end was the feed's, not an empty address's
        QCOMPARE(CalendarLoadEnds.value(0), ServiceAddress::Feed());
        QVERIFY(!W.SignIn().FirstCheck());
        QVERIFY(W.SignIn().SignedIn());
        QVERIFY(W.Child<TImage>(QStringLiteral("ImgBackground"))->isHidden());
        QVERIFY(!W.Child<TImage>(QStringLiteral("Image1"))->isHidden());
        // the three secondary applications load, and mail stays the only visible pane
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Web(), "/calendar/render") == 1 &&
                                     TRealWindow::Requests(Web(), "/contacts_v1/") == 1 &&
                                     TRealWindow::Requests(Mail(), "/tasks/ig") == 1,
                                 TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(1), QStringLiteral("Calendar - Fake"), TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(3), QStringLiteral("Tasks - Fake"), TRealWindow::Timeout);
        QVERIFY(W.Pane(1)->Visible());
        QVERIFY(!W.Pane(2)->Visible() && !W.Pane(3)->Visible() && !W.Pane(4)->Visible());
        // hidden panes' titles stay out of the caption
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"));
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
    }

    void pagesSeePlainChromium()
    {
        QVERIFY(W.Open(false));
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Mail(), "/mail/feed/atom") >= 1, TRealWindow::Timeout);
        const QJsonObject Feed = Provider().requestsTo(Mail(), "/mail/feed/atom").first().toObject();
        const QString Agent = Feed.value("headers").toObject().value("user-agent").toString();
        QVERIFY2(Agent.contains(QStringLiteral(" Chrome/")), qPrintable(Agent));
        QVERIFY2(!Agent.contains(QStringLiteral("QtWebEngine")), qPrintable(Agent));
        QCOMPARE(Agent, TWebEngine::PlainUserAgent(QWebEngineProfile().httpUserAgent()));

        // the engine keeps its cache and cookies in "cache" under the working folder, for its owner only
        const QFileInfo Cache(QDir(W.WorkDir->path()).filePath(QStringLiteral("cache")));
        QVERIFY(Cache.isDir());
        QCOMPARE(Cache.permissions() & 0x0077, QFile::Permissions()); // no group or other bits
        QCOMPARE(W.Engine->Profile()->persistentStoragePath(), Cache.absoluteFilePath());
        QVERIFY(QFileInfo(W.Engine->Profile()->persistentStoragePath()).isAbsolute());
    }

    void cacheThatCannotBeKeptIsSaidAndNothingIsWritten()
    {
        // a file named "cache" where the engine would keep its folder
        QVERIFY(W.Open(true, [](const QDir &Work) {
            QFile Blocker(Work.filePath(QStringLiteral("cache")));
            return Blocker.open(QIODevice::WriteOnly) && Blocker.write("x") == 1;
        }));
        const QString Cache = QDir(W.WorkDir->path()).filePath(QStringLiteral("cache"));
        QCOMPARE(W.Engine->CacheProblem(), Cache + QStringLiteral(" is not a folder"));
        QVERIFY(W.Engine->Profile()->isOffTheRecord());

        // the program runs on: signed in for as long as it runs, and the user is told once the page is in
        QTRY_VERIFY_WITH_TIMEOUT(MenuShown(), TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"),
                                  TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0),
                                  QStringLiteral("Cannot keep the sign-in: ") + Cache +
                                      QStringLiteral(" is not a folder"),
                                  TRealWindow::Timeout);
        // nothing was written beside or into the file
        QCOMPARE(QDir(W.WorkDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"cache"});
        QCOMPARE(QFileInfo(Cache).size(), 1);
    }

    void pagesAskForTheUsersLanguage()
    {
        const QByteArray Lang = qgetenv("LANG");
        for (const char *Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(Name);
        qputenv("LANG", "es_MX.UTF-8");
        const bool Opened = W.Open(false);
        qputenv("LANG", Lang);
        QVERIFY(Opened);
        QCOMPARE(W.Child<QLabel>(QStringLiteral("lblCalendar"))->text(), QStringLiteral("Calendario"));
        // from the very first requests on: the inbox and the probe
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Mail(), "/mail/feed/atom") >= 1 &&
                                     TRealWindow::Requests(Mail(), "/mail/") >= 1,
                                 TRealWindow::Timeout);
        for (const char *Path : {"/mail/", "/mail/feed/atom"}) {
            const QJsonObject First = Provider().requestsTo(Mail(), QLatin1String(Path)).first().toObject();
            const QString Language = First.value("headers").toObject().value("accept-language").toString();
            QVERIFY2(Language.startsWith(QStringLiteral("es")), qPrintable(Language));
        }
    }

    void startSignedOutThenSignIn()
    {
        QVERIFY(W.Open(false));
        Record();
        QTRY_VERIFY_WITH_TIMEOUT(!W.SignIn().FirstCheck(), TRealWindow::Timeout);
        QCOMPARE(Credentials, 1);
        QVERIFY(!W.SignIn().SignedIn());
        QVERIFY(!MenuShown());
        QVERIFY(!W.Child<TImage>(QStringLiteral("ImgBackground"))->isHidden());
        // the challenge was declined: one request, and no credentials ever sent
        const QJsonArray Feed = Provider().requestsTo(Mail(), "/mail/feed/atom");
        QCOMPARE(Feed.size(), 1);
        QCOMPARE(Feed.first().toObject().value("authorization").toBool(true), false);
        QCOMPARE(Feed.first().toObject().value("status").toInt(), 401);
        for (const QJsonValue &Request : Provider().requestLog())
            QCOMPARE(Request.toObject().value("authorization").toBool(true), false);

        QTRY_COMPARE_WITH_TIMEOUT(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Sign in - Fake Accounts"),
                                  TRealWindow::Timeout);
        QVERIFY(!MenuShown());
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), "document.getElementById('signin').click(); true").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(MenuShown(), TRealWindow::Timeout);
        QVERIFY(W.SignIn().SignedIn());
        QVERIFY(TRealWindow::Page(W.Pane(1))->url().query().contains(QStringLiteral("shva=1")));
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Web(), "/calendar/render") == 1, TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"),
                                  TRealWindow::Timeout);
    }

    // The hidden applications load once the inbox has, in their order; an inbox that never reports its load
    // holds them three seconds at most. The inbox's load event waits for a picture the provider sends late.
    void hiddenApplicationsLoadAfterTheShownOne_data()
    {
        QTest::addColumn<bool>("signedInAlready");
        QTest::addColumn<int>("stallMs");
        QTest::addColumn<bool>("inboxFirst"); // the inbox's load event comes before the longest hold
        QTest::newRow("signed in already") << true << 1500 << true;
        QTest::newRow("signing in") << false << 1500 << true;
        QTest::newRow("an inbox that never reports its load") << true << 30000 << false;
    }

    void hiddenApplicationsLoadAfterTheShownOne()
    {
        QFETCH(bool, signedInAlready);
        QFETCH(int, stallMs);
        QFETCH(bool, inboxFirst);
        W.BeforeStart = [this, stallMs] {
            Provider().control(QStringLiteral("/inbox-stall?ms=%1").arg(stallMs));
            Provider().control(QStringLiteral("/auto-signin?on=1"));
        };
        QVERIFY(W.Open(signedInAlready));
        W.BeforeStart = nullptr;
        // The order the window sent them in, as the panes report their loads' starts once the user is signed in
        // (the probe's came before; the requests reach the provider over connections of their own, in any order).
        QStringList Started;
        for (int Number = 2; Number <= 4; ++Number)
            QObject::connect(W.Pane(Number), &TCustomChromium::loadStarted, W.Form.get(), [this, &Started, Number] {
                if (W.SignIn().State() == TSignIn::TState::SignedIn)
                    Started << W.Pane(Number)->objectName();
            });
        const auto Secondary = [this] {
            return std::array{Provider().requestsTo(Web(), "/calendar/render"),
                              Provider().requestsTo(Web(), "/contacts_v1/"),
                              Provider().requestsTo(Mail(), "/tasks/ig")};
        };
        QTRY_VERIFY_WITH_TIMEOUT(std::ranges::all_of(Secondary(), [](const QJsonArray &A) { return A.size() == 1; }),
                                 TRealWindow::Timeout);
        const auto Requests = Secondary();
        const auto Time = [](const QJsonArray &A) { return A.first().toObject().value("time").toDouble(); };
        QTRY_COMPARE_WITH_TIMEOUT(Started, (QStringList{"crm2", "crm3", "crm4"}), TRealWindow::Timeout);
        QVERIFY(Provider().requestsTo(Mail(), "/mail/feed/atom").size() == 1);
        const double ProbeSent = Time(Provider().requestsTo(Mail(), "/mail/feed/atom"));
        const QJsonArray Stall = Provider().requestsTo(Mail(), "/mail/slow");
        QCOMPARE(Stall.size(), 1);
        const double InboxLoaded = Time(Stall) + stallMs / 1000.0;
        const double First = std::ranges::min(Requests | std::views::transform(Time));
        if (inboxFirst) {
            // not before the picture was answered (the provider's own clock on both sides, 50 ms for its sleep)
            QVERIFY2(First >= InboxLoaded - 0.05, qPrintable(QStringLiteral("%1 s early").arg(InboxLoaded - First)));
        } else {
            // the longest hold, counted from the probe's answer, and long before the inbox could have loaded
            QVERIFY2(First >= ProbeSent + 2.95,
                     qPrintable(QStringLiteral("%1 s after the probe").arg(First - ProbeSent)));
            QVERIFY(First < InboxLoaded);
            QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(3), QStringLiteral("Tasks - Fake"), TRealWindow::Timeout);
        }
        QVERIFY(W.Pane(1)->Visible());
        QVERIFY(!W.Pane(2)->Visible() && !W.Pane(3)->Visible() && !W.Pane(4)->Visible());
    }

    void revokedSessionReturnsToTheSignInPage_data()
    {
        QTest::addColumn<int>("pane");
        QTest::newRow("calendar") << 2;
        QTest::newRow("contacts") << 3;
    }

    void revokedSessionReturnsToTheSignInPage()
    {
        QFETCH(int, pane);
        QVERIFY(OpenSignedIn());
        TCustomChromium *Pane = pane == 2 ? W.Pane(2) : W.Pane(3);
        QTRY_VERIFY_WITH_TIMEOUT(!Pane->Address().isEmpty() && !W.Pane(2)->Address().endsWith("atom"),
                                 TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        const int MailRequests = TRealWindow::Requests(Mail(), "/mail/");
        Provider().control(QStringLiteral("/revoke"));

        Pane->Reload();
        QTRY_VERIFY_WITH_TIMEOUT(!MenuShown(), TRealWindow::Timeout);
        QVERIFY(!W.SignIn().SignedIn());
        QVERIFY(W.Pane(1)->Visible());
        QVERIFY(!Pane->Visible());
        // the mail pane was reloaded, and lands on the sign-in page too
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Mail(), "/mail/") > MailRequests, TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Sign in - Fake Accounts"),
                                  TRealWindow::Timeout);
    }

    void popupsHaveTheirOwnIdentity()
    {
        QVERIFY(OpenSignedIn());
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        const int Before = int(MailLoadEndHandles.size());
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), "window.open('/mail/popup', 'pv'); true").toBool());

        // a window of its own: no parent, so no transient parent for the window system to keep it above
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Popup() && TRealWindow::Popup()->isVisible(), TRealWindow::Timeout);
        QPointer<QWebEngineView> Popup = TRealWindow::Popup();
        QVERIFY(!Popup->parentWidget());
        QVERIFY(Popup->windowHandle() && !Popup->windowHandle()->transientParent());
        QVERIFY(Popup->isVisible());
        // its load end reached the mail pane's handler with a handle of its own, and was ignored
        QTRY_VERIFY_WITH_TIMEOUT(MailLoadEndHandles.size() > Before, TRealWindow::Timeout);
        QVERIFY(MailLoadEndHandles.last() != W.Pane(1)->BrowserHandle());
        QVERIFY(IndicatorIdle());
        QVERIFY(W.SignIn().SignedIn() && MenuShown());
        // its title is the mail pane's last reported title; closing the main window is not held up by it
        QTRY_COMPARE_WITH_TIMEOUT(Popup->windowTitle(), QStringLiteral("Popup - Fake Mail"), TRealWindow::Timeout);
        QVERIFY(!Popup->testAttribute(Qt::WA_QuitOnClose));
        // it goes with the pane that opened it
        W.Close();
        QVERIFY(Popup.isNull());
    }

    void menuClickWithARealMouse()
    {
        QVERIFY(OpenSignedIn());
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(1), QStringLiteral("Calendar - Fake"), TRealWindow::Timeout);
        QTest::mouseMove(W.Child<TImage>(QStringLiteral("imgCalendar3")), QPoint(45, 50));
        QTRY_VERIFY(!W.Child<TImage>(QStringLiteral("imgCalendarIcon"))->isHidden());
        QTest::mouseClick(W.Child<TImage>(QStringLiteral("imgCalendar3")), Qt::LeftButton, {}, QPoint(45, 50));
        QVERIFY(W.Pane(2)->Visible());
        QVERIFY(!W.Pane(1)->Visible());
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Calendar - Fake"));
        QVERIFY(W.Child<QLabel>(QStringLiteral("lblCalendar"))->font().bold());
        QVERIFY(!W.Child<QLabel>(QStringLiteral("LblMail"))->font().bold());
    }

    void keysWorkWhileThePageHasTheFocus()
    {
        QVERIFY(OpenSignedIn());
        W.Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W.Form.get()));
        W.Pane(1)->setFocus();
        QWidget *PageWidget = QApplication::focusWidget();
        QVERIFY(PageWidget);
        QTest::keyClick(PageWidget, Qt::Key_3, Qt::ControlModifier);
        QTRY_VERIFY(W.Pane(3)->Visible());
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - ") + W.Form->PaneTitle(2));
    }

    void crashedRendererComesBack()
    {
        QVERIFY(OpenSignedIn());
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        const int Before = TRealWindow::Requests(Mail(), "/mail/");
        W.Pane(1)->Load(QStringLiteral("chrome://crash"));
        // the page is loaded again, and the window keeps its signed-in look and its indicator idle
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Mail(), "/mail/") > Before, TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox - Fake Mail"));
        QVERIFY(MenuShown() && W.SignIn().SignedIn());
    }

    void hiddenRenderersComeBackAsTheirApplicationRuns()
    {
        QVERIFY(OpenSignedIn());
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(3), QStringLiteral("Tasks - Fake"), TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        W.Form->ShowCellPane(2);
        QVERIFY(W.Pane(3)->Visible());
        // Mail and Calendar keep running while hidden (new mail, reminders): a renderer of theirs that ends
        // comes back at once. Tasks rests while hidden: it comes back when it is shown.
        struct TCase
        {
            int Pane;
            QString Host;
            QString Path;
            bool BackWhileHidden;
        };
        const TCase Cases[] = {{1, Mail(), QStringLiteral("/mail/"), true},
                               {2, Web(), QStringLiteral("/calendar/render"), true},
                               {4, Mail(), QStringLiteral("/tasks/ig"), false}};
        std::map<int, int> Before;
        for (const TCase &Case : Cases) {
            Before[Case.Pane] = TRealWindow::Requests(Case.Host, Case.Path);
            W.Pane(Case.Pane)->Load(QStringLiteral("chrome://crash"));
        }
        for (const TCase &Case : Cases)
            if (Case.BackWhileHidden)
                QTRY_VERIFY2_WITH_TIMEOUT(TRealWindow::Requests(Case.Host, Case.Path) > Before[Case.Pane],
                                          qPrintable(Case.Path), TRealWindow::Timeout);
        QCOMPARE(TRealWindow::Requests(Mail(), "/tasks/ig"), Before[4]);
        QVERIFY(W.Pane(3)->Visible());
        W.Form->ShowCellPane(3);
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Mail(), "/tasks/ig") > Before[4], TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        QVERIFY(MenuShown() && W.SignIn().SignedIn());
    }

    void progressBarRunsWhileASlowPageLoads()
    {
        QVERIFY(OpenSignedIn());
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        W.Pane(1)->Load(QStringLiteral("https://%1/mail/slow?ms=1500").arg(Mail()));
        QTRY_VERIFY_WITH_TIMEOUT(!W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden(),
                                 TRealWindow::Timeout);
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), QStringLiteral("Loading..."));
        QTRY_VERIFY(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->value() > 10);
        QTRY_VERIFY_WITH_TIMEOUT(IndicatorIdle(), TRealWindow::Timeout);
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), QString());
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eWindow, TWebEngine::PrepareProcess)
#include "tst_e2e_window.moc"
