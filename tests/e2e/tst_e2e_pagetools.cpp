// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// What a browser gives for free, on the real engine against the fake provider: spelling, find, zoom kept
// across a restart, printing to a PDF file, the sign-in host's user agent, and crashed pages coming back.

#include "e2emain.h"
#include "realwindow.h"
#include "testfiles.h"

#include "config/serviceaddresses.h"
#include "engine/webengine/panepage.h"
#include "engine/webengine/useragent.h"
#include "widgets/findbar.h"
#include "widgets/printdialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineView>

class TestE2ePageTools : public QObject
{
    Q_OBJECT

    TRealWindow W;
    QTemporaryDir Out;

    FakeProvider &Provider() { return TRealWindow::Provider(); }
    const QString &Mail() { return Provider().hosts().mail; }
    bool MenuShown() const { return !W.Child(QStringLiteral("PanelMenu"))->isHidden(); }

    [[nodiscard]] bool OpenSignedIn()
    {
        return W.Open(true) && QTest::qWaitFor([this] { return MenuShown(); }, TRealWindow::Timeout) &&
            QTest::qWaitFor([this] { return W.Form->PaneTitle(0) == QLatin1String("Inbox - Fake Mail"); },
                            TRealWindow::Timeout);
    }

    // Sends the mail pane to Path on the mail host and waits for the page, loaded and laid out.
    [[nodiscard]] bool MailTo(const QString &Path, const QString &Title)
    {
        W.Pane(1)->Load(Provider().mailUrl(Path).toString());
        return QTest::qWaitFor([&] { return W.Form->PaneTitle(0) == Title; }, TRealWindow::Timeout) &&
            QTest::qWaitFor([&] { return !TRealWindow::Page(W.Pane(1))->isLoading(); }, TRealWindow::Timeout) &&
            TRealWindow::Evaluate(W.Pane(1), QStringLiteral("document.readyState")) == QLatin1String("complete");
    }

    static QWebEngineView *View(TCustomChromium *Pane) { return static_cast<TChromium *>(Pane)->View(); }

    // The text of a PDF file, as pdftotext reads it.
    static QString PdfText(const QString &File)
    {
        const QString Tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (Tool.isEmpty())
            return QStringLiteral("pdftotext is missing (poppler-utils; scripts/setup.sh installs it)");
        QProcess Process;
        Process.start(Tool, {File, QStringLiteral("-")});
        Process.waitForFinished(30000);
        return QString::fromUtf8(Process.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Out.isValid());
        // The settings file goes where the user's settings are, when that folder exists.
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/TORVEN Postvane")));
    }
    void cleanup()
    {
        W.Close();
        W.BeforeStart = nullptr;
        W.AfterCreate = nullptr;
        for (const char *Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(Name);
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/TORVEN Postvane/pv.ini"));
    }

    void misspeltWordsGetTheEnginesSuggestions_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("misspelt"); // the first word's mark; empty when it is spelt right
        QTest::addColumn<QString>("suggestion");
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("English") << QByteArray("C") << "speling is hard" << "speling" << "spelling";
        QTest::newRow("Spanish user, English word") << QByteArray("es_ES.UTF-8") << "speling" << "speling" << "spelling";
        QTest::newRow("Spanish user, Spanish word") << QByteArray("es_ES.UTF-8") << "bibloteca" << "bibloteca"
                                                    << QString::fromUtf8("biblioteca");
        // clang-format on
        QTest::newRow("Catalan user, Catalan word spelt right")
            << QByteArray("ca_ES.UTF-8") << "carrer" << QString() << QString();
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("English user, Catalan word") << QByteArray("C") << "carrer" << "carrer" << QString();
        // clang-format on
    }

    void misspeltWordsGetTheEnginesSuggestions()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, typed);
        QFETCH(QString, misspelt);
        QFETCH(QString, suggestion);
        qputenv("LC_ALL", lang);
        QVERIFY(OpenSignedIn());
        QVERIFY(MailTo(QStringLiteral("/mail/compose"), QStringLiteral("Compose - Fake Mail")));
        QWebEngineView *Page = View(W.Pane(1));
        W.Form->activateWindow();
        W.Pane(1)->setFocus();
        TRealWindow::Evaluate(W.Pane(1), QStringLiteral("document.getElementById('body').focus()"));
        QTRY_VERIFY(Page->focusProxy() && Page->focusProxy()->hasFocus());
        QTRY_COMPARE(TRealWindow::Evaluate(W.Pane(1), QStringLiteral("document.activeElement.id")).toString(),
                     QStringLiteral("body"));
        QTest::keyClicks(Page->focusProxy(), typed + QLatin1Char(' '));
        QTRY_COMPARE(TRealWindow::Evaluate(W.Pane(1), QStringLiteral("document.getElementById('body').textContent"))
                         .toString()
                         .trimmed(),
                     typed);
        const QVariantList At =
            TRealWindow::Evaluate(
                W.Pane(1),
                QStringLiteral(
                    "(function () { var t = document.getElementById('body').firstChild; var r = document.createRange();"
                    " r.setStart(t, 0); r.setEnd(t, 3); var b = r.getBoundingClientRect();"
                    " return [b.left + b.width / 2, b.top + b.height / 2]; })()"))
                .toList();
        QCOMPARE(At.size(), 2);
        const QPoint Word(At[0].toInt(), At[1].toInt());

        // The engine checks the words a moment after they were typed: ask its context menu until it knows.
        QString Marked;
        QStringList Suggestions;
        QStringList MenuTexts;
        (void)QTest::qWaitFor(
            [&] {
                QTest::mouseClick(Page->focusProxy(), Qt::RightButton, {}, Word);
                QTest::qWait(200);
                if (QWebEngineContextMenuRequest *Request = Page->lastContextMenuRequest()) {
                    Marked = Request->misspelledWord();
                    Suggestions = Request->spellCheckerSuggestions();
                }
                MenuTexts.clear();
                for (QMenu *Menu : Page->findChildren<QMenu *>()) {
                    if (Menu->isVisible())
                        for (QAction *Action : Menu->actions())
                            MenuTexts << Action->text();
                    Menu->close();
                }
                return !Marked.isEmpty() || misspelt.isEmpty();
            },
            5000);
        if (misspelt.isEmpty()) {
            // spelt right in one of the languages checked: a moment more gives it no mark either
            QTest::qWait(1000);
            QTest::mouseClick(Page->focusProxy(), Qt::RightButton, {}, Word);
            QTRY_VERIFY(Page->lastContextMenuRequest());
            QCOMPARE(Page->lastContextMenuRequest()->misspelledWord(), QString());
            return;
        }
        QCOMPARE(Marked, misspelt);
        if (!suggestion.isEmpty()) {
            QVERIFY2(Suggestions.contains(suggestion), qPrintable(Suggestions.join(',')));
            QVERIFY2(MenuTexts.contains(suggestion), qPrintable(MenuTexts.join(',')));
        }
    }

    void findCountsTheMatches()
    {
        QVERIFY(OpenSignedIn());
        QVERIFY(MailTo(QStringLiteral("/mail/compose"), QStringLiteral("Compose - Fake Mail")));
        W.Form->activateWindow();
        QTest::keyClick(W.Form.get(), Qt::Key_F, Qt::ControlModifier);
        TFindBar *Bar = W.Child<TFindBar>(QStringLiteral("FindBar1"));
        QVERIFY(Bar->isVisible());
        QTest::keyClicks(Bar->FindEdit, QStringLiteral("fox"));
        QTRY_COMPARE_WITH_TIMEOUT(Bar->LblMatches->text(), QStringLiteral("1 of 3"), TRealWindow::Timeout);
        QTest::keyClick(Bar->FindEdit, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(Bar->LblMatches->text(), QStringLiteral("2 of 3"), TRealWindow::Timeout);
        QTest::keyClick(Bar->FindEdit, Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(Bar->LblMatches->text(), QStringLiteral("1 of 3"), TRealWindow::Timeout);
        QVERIFY(!Bar->NothingFound());
        QTest::keyClicks(Bar->FindEdit, QStringLiteral("qq"));
        QTRY_COMPARE_WITH_TIMEOUT(Bar->LblMatches->text(), QStringLiteral("0 of 0"), TRealWindow::Timeout);
        QVERIFY(Bar->NothingFound());
        QTest::keyClick(Bar->FindEdit, Qt::Key_Escape);
        QVERIFY(!Bar->isVisible());
    }

    void keysWorkWhileThePageHasTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+F") << int(Qt::Key_F);
        QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus);
        QTest::newRow("Ctrl+P") << int(Qt::Key_P);
    }

    void keysWorkWhileThePageHasTheFocus()
    {
        QFETCH(int, key);
        QVERIFY(OpenSignedIn());
        QVERIFY(MailTo(QStringLiteral("/mail/compose"), QStringLiteral("Compose - Fake Mail")));
        W.Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W.Form.get()));
        // typing in the page's text field
        W.Pane(1)->setFocus();
        TRealWindow::Evaluate(W.Pane(1), QStringLiteral("document.getElementById('body').focus()"));
        QWidget *PageWidget = QApplication::focusWidget();
        QVERIFY(PageWidget && View(W.Pane(1))->isAncestorOf(PageWidget));
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(std::nullopt);
        QTest::keyClick(PageWidget, Qt::Key(key), Qt::ControlModifier);
        if (key == Qt::Key_F)
            QTRY_VERIFY(W.Child<TFindBar>(QStringLiteral("FindBar1"))->isVisible());
        else if (key == Qt::Key_Plus)
            QTRY_COMPARE(TRealWindow::Page(W.Pane(1))->zoomFactor(), 1.1);
        else
            QTRY_VERIFY(!W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->HasNextAnswer());
    }

    void zoomIsKeptAcrossARestart()
    {
        QVERIFY(OpenSignedIn());
        W.Form->activateWindow();
        QTest::keyClick(W.Form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(W.Form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(TRealWindow::Page(W.Pane(1))->zoomFactor(), 1.25);
        // the wheel with Ctrl takes the browser's next step, not the engine's own
        QWidget *PageWidget = View(W.Pane(1))->focusProxy();
        QVERIFY(PageWidget);
        const QPoint Centre = PageWidget->rect().center();
        QWheelEvent Wheel(Centre, PageWidget->mapToGlobal(Centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(PageWidget, &Wheel);
        QTRY_COMPARE(TRealWindow::Page(W.Pane(1))->zoomFactor(), 1.5);
        W.Close();

        QVERIFY(OpenSignedIn());
        QCOMPARE(TRealWindow::Page(W.Pane(1))->zoomFactor(), 1.5);
        QCOMPARE(TRealWindow::Page(W.Pane(2))->zoomFactor(), 1.0);
        // the page is drawn at that zoom
        QTRY_COMPARE(TRealWindow::Evaluate(W.Pane(1), QStringLiteral("window.devicePixelRatio")).toDouble(), 1.5);
    }

    void printsThePageIntoAPdfFile()
    {
        QVERIFY(OpenSignedIn());
        QVERIFY(MailTo(QStringLiteral("/mail/compose"), QStringLiteral("Compose - Fake Mail")));
        const QString File = Out.filePath(QStringLiteral("compose.pdf"));
        QSignalSpy Finished(W.Pane(1), &TCustomChromium::printFinished);
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(File);
        W.Form->activateWindow();
        QTest::keyClick(W.Form.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(Finished.wait(TRealWindow::Timeout));
        QCOMPARE(Finished.first().first().toBool(), true);
        QVERIFY2(PdfText(File).contains(QStringLiteral("Fox one. Another fox.")), qPrintable(PdfText(File)));
    }

    void aPrintViewsOwnRequestPrintsIt()
    {
        QVERIFY(OpenSignedIn());
        QVERIFY(MailTo(QStringLiteral("/mail/compose"), QStringLiteral("Compose - Fake Mail")));
        const QString File = Out.filePath(QStringLiteral("printview.pdf"));
        QSignalSpy Finished(W.Pane(1), &TCustomChromium::printFinished);
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(File);
        // the print view opens in a window of its own and asks to be printed when it has loaded
        TRealWindow::Evaluate(W.Pane(1), QStringLiteral("document.getElementById('printview').click()"));
        QVERIFY(Finished.wait(TRealWindow::Timeout));
        QCOMPARE(Finished.first().first().toBool(), true);
        const QString Text = PdfText(File);
        QVERIFY2(Text.contains(QStringLiteral("zeppelin")), qPrintable(Text));
        QVERIFY(!Text.contains(QStringLiteral("Another fox")));
    }

    void signInHostSeesOneBrowser_data()
    {
        QTest::addColumn<QString>("setting"); // [Engine] SignInUserAgent; null: no such key
        QTest::addColumn<QString>("agent");   // what the sign-in host is to see; empty: the engine's own
        QTest::addColumn<bool>("refused");    // the program says it ignores the setting
        const QString Chrome = QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                              "Chrome/142.0.0.0 Safari/537.36");
        const QString Firefox =
            QStringLiteral("Mozilla/5.0 (X11; Linux x86_64; rv:150.0) Gecko/20100101 Firefox/150.0");
        const QString BuiltIn = QString::fromLatin1(MainstreamUserAgent);
        // An engine that sends its own client hints whatever it is asked (Qt WebEngine 6.5 and later) cannot show
        // a browser that sends none: the program refuses such a string, and the built-in browser is shown.
        const bool HintsAlways = QT_VERSION >= QT_VERSION_CHECK(6, 5, 0);
        QTest::newRow("built-in") << QString() << BuiltIn << false;
        QTest::newRow("another Firefox") << Firefox << (HintsAlways ? BuiltIn : Firefox) << HintsAlways;
        QTest::newRow("a Chrome") << Chrome << Chrome << false;
        const QString Odd = QStringLiteral(R"(Mozilla/5.0 (X11; Linux x86_64) Tool/1 "x" \'y' </script>)");
        QTest::newRow("quotes and a backslash") << Odd << (HintsAlways ? BuiltIn : Odd) << HintsAlways;
        QTest::newRow("off") << QStringLiteral("off") << QString() << false;
        QTest::newRow("with a control character: built-in") << QStringLiteral("Mozilla/5.0\tX") << BuiltIn << false;
    }

    // The sign-in page's scripts, its requests (the document, a redirect to it, its beacon, the form) and
    // their client hints all name one browser of one version; every other host sees the engine's own.
    void signInHostSeesOneBrowser()
    {
        QFETCH(QString, setting);
        QFETCH(QString, agent);
        QFETCH(bool, refused);
        if (refused)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral(
                                     "^\\[Engine\\] SignInUserAgent ignored: .* the built-in browser is used")));
        if (!setting.isNull())
            QVERIFY(WriteFile(
                qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/TORVEN Postvane/pv.ini"),
                QStringLiteral("[Placement]\nMaximized=0\n[Engine]\nSignInUserAgent=%1\n").arg(setting).toUtf8()));
        const QString Plain = TWebEngine::PlainUserAgent(QWebEngineProfile().httpUserAgent());
        const QString Expected = agent.isEmpty() ? Plain : agent;
        const TBrowserIdentity Identity = TBrowserIdentity::From(agent);

        QVERIFY(W.Open(false));
        // signed out: the mail pane is sent to the sign-in page
        QTRY_VERIFY_WITH_TIMEOUT(W.Form->PaneTitle(0) == QLatin1String("Sign in - Fake Accounts"),
                                 TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!Provider().requestsTo(Provider().hosts().account, "/ServiceLogin/seen").isEmpty(),
                                 TRealWindow::Timeout);
        // the sign-in form is sent to the sign-in host, which sends the pane back to the inbox
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), "document.getElementById('signin').click(); true").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(MenuShown(), TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(0), QStringLiteral("Inbox - Fake Mail"), TRealWindow::Timeout);
        QCOMPARE(Provider().requestsTo(Provider().hosts().account, "/signin").size(), 1);

        // what the sign-in page's scripts read
        const QJsonArray Reports = Provider().requestsTo(Provider().hosts().account, "/ServiceLogin/seen");
        for (const QJsonValue &Report : Reports) {
            const QUrlQuery Query(QUrl(Report.toObject().value("path").toString()).query());
            const QJsonObject Seen =
                QJsonDocument::fromJson(Query.queryItemValue("d", QUrl::FullyDecoded).toUtf8()).object();
            QCOMPARE(Seen.value("userAgent").toString(), Expected);
            if (agent.isEmpty())
                continue; // the engine's own: its own navigator
            QCOMPARE(Seen.value("appVersion").toString(), Identity.AppVersion);
            QCOMPARE(Seen.value("platform").toString(), Identity.Platform);
            QCOMPARE(Seen.value("vendor").toString(), Identity.Vendor);
            QCOMPARE(Seen.value("productSub").toString(), Identity.ProductSub);
            QCOMPARE(Seen.value("oscpu").toString(), Identity.Oscpu);
            QCOMPARE(Seen.value("hasUserAgentData").toBool(), !Identity.Brands.isEmpty());
            QStringList Brands;
            for (const auto &[Brand, Version] : Identity.Brands)
                Brands << Brand + QLatin1Char('/') + Version;
            QCOMPARE(Seen.value("brands").toVariant().toStringList(), Brands);
        }

        // what every request said
        bool Ok = false;
        const QJsonArray Log = Provider().requestLog(&Ok);
        QVERIFY(Ok);
        int SignInRequests = 0;
        for (const QJsonValue &Entry : Log) {
            const QJsonObject Request = Entry.toObject();
            const QJsonObject Headers = Request.value("headers").toObject();
            const bool SignInHost = Request.value("host").toString() == Provider().hosts().account;
            SignInRequests += SignInHost;
            const QString What = Request.value("host").toString() + Request.value("path").toString();
            QVERIFY2(Headers.value("user-agent").toString() == (SignInHost ? Expected : Plain), qPrintable(What));
            if (!SignInHost || agent.isEmpty())
                continue;
            // the client hints of the named browser: its own brands from a Chromium browser; none from Firefox
            if (!Identity.Brands.isEmpty()) {
                QCOMPARE(Headers.value("sec-ch-ua").toString(), QString::fromLatin1(Identity.BrandsHeader()));
                QCOMPARE(Headers.value("sec-ch-ua-platform").toString(), QStringLiteral("\"Linux\""));
                QCOMPARE(Headers.value("sec-ch-ua-mobile").toString(), QStringLiteral("?0"));
            } else {
                QVERIFY2(!Headers.contains("sec-ch-ua") && !Headers.contains("sec-ch-ua-platform") &&
                             !Headers.contains("sec-ch-ua-mobile"),
                         qPrintable(What));
            }
        }
        QVERIFY(Reports.size() >= 1);
        QVERIFY(SignInRequests >= 4); // the redirect's target, the page, its report, the form
        QVERIFY(Log.size() > SignInRequests);
        // another host's page reads the engine's own
        QCOMPARE(TRealWindow::Evaluate(W.Pane(1), QStringLiteral("navigator.userAgent")).toString(), Plain);
    }

    void recoveryPauses_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<qint64>("since"); // since the last recovery, -1 for never
        QTest::addColumn<int>("pause");
        QTest::newRow("first crash") << 0 << qint64(-1) << 0;
        QTest::newRow("again soon") << 0 << qint64(500) << 1000;
        QTest::newRow("and again") << 1000 << qint64(1500) << 2000;
        QTest::newRow("growing") << 16000 << qint64(100) << 32000;
        QTest::newRow("a minute at most") << 32000 << qint64(100) << 60000;
        QTest::newRow("stays at a minute") << 60000 << qint64(59000) << 60000;
        QTest::newRow("ran a minute after its pause: fresh start") << 4000 << qint64(64000) << 0;
    }

    void recoveryPauses()
    {
        QFETCH(int, previous);
        QFETCH(qint64, since);
        QFETCH(int, pause);
        QCOMPARE(TPanePage::RecoveryPause(previous, since), pause);
    }

    void crashedPagesComeBack()
    {
        QVERIFY(OpenSignedIn());
        QTRY_VERIFY_WITH_TIMEOUT(W.Form->PaneTitle(2) == QLatin1String("Contacts - Fake"), TRealWindow::Timeout);
        // a hidden pane whose renderer crashed waits until it is shown
        const int ContactsBefore = TRealWindow::Requests(Provider().hosts().web, "/contacts_v1/");
        QSignalSpy Ended(TRealWindow::Page(W.Pane(3)), &QWebEnginePage::renderProcessTerminated);
        W.Pane(3)->Load(QStringLiteral("chrome://crash"));
        QVERIFY(Ended.wait(TRealWindow::Timeout));
        QTest::qWait(1500);
        QCOMPARE(TRealWindow::Requests(Provider().hosts().web, "/contacts_v1/"), ContactsBefore);
        W.Click(QStringLiteral("imgContacts3"));
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Provider().hosts().web, "/contacts_v1/") > ContactsBefore,
                                 TRealWindow::Timeout);

        // the visible pane crashing again and again comes back each time, later each time
        W.Click(QStringLiteral("imgMail3"));
        for (int Crash = 0; Crash < 3; ++Crash) {
            const int Before = TRealWindow::Requests(Mail(), "/mail/");
            QSignalSpy MailEnded(TRealWindow::Page(W.Pane(1)), &QWebEnginePage::renderProcessTerminated);
            W.Pane(1)->Load(QStringLiteral("chrome://crash"));
            QVERIFY(MailEnded.wait(TRealWindow::Timeout));
            QElapsedTimer Since;
            Since.start();
            QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Requests(Mail(), "/mail/") > Before, TRealWindow::Timeout);
            // at once, then after 1 s, then after 2 s
            const qint64 Pause = Crash == 0 ? 0 : 1000LL << (Crash - 1);
            QVERIFY2(Since.elapsed() >= Pause - 100, qPrintable(QString::number(Since.elapsed())));
            QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(0), QStringLiteral("Inbox - Fake Mail"), TRealWindow::Timeout);
        }
        QVERIFY(MenuShown() && W.SignIn().SignedIn());
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2ePageTools, TWebEngine::PrepareProcess)
#include "tst_e2e_pagetools.moc"
