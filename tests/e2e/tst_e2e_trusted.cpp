// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Only the provider's pages are shown, on the real engine against the fake provider: every other
// top-level page goes to the user's browser (here a recording opener on PATH, reached through the
// desktop services as in the program), mailto: links to the mail application, certificate errors are
// refused, and permissions follow the site.

#include "e2emain.h"
#include "realwindow.h"

#include "engine/webengine/webengine.h"
#include "widgets/statusbar.h"

#include <QFile>
#include <QJsonObject>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

class TestE2eTrusted : public QObject
{
    Q_OBJECT

    TRealWindow W;
    QTemporaryDir Bin;
    // Load starts and ends of the mail pane's own page since the last Watch().
    int MailLoadStarts = 0;
    int MailLoadEnds = 0;
    QList<int> MailStatuses;

    FakeProvider &Provider() { return TRealWindow::Provider(); }
    QString Opened() const { return Bin.filePath(QStringLiteral("opened")); }
    // The addresses the desktop's opener was started with, in order.
    QStringList OpenedAddresses() const
    {
        QFile File(Opened());
        if (!File.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    [[nodiscard]] bool OpenOnPage(const QString &Path)
    {
        if (!W.Open(true))
            return false;
        if (!QTest::qWaitFor([this] { return !W.Child(QStringLiteral("PanelMenu"))->isHidden(); },
                             TRealWindow::Timeout))
            return false;
        TRealWindow::Page(W.Pane(1))->load(Provider().mailUrl(Path));
        return QTest::qWaitFor(
            [this, Path] {
                return TRealWindow::Page(W.Pane(1))->url().path() == QUrl(Path).path() &&
                    !W.Child<QTimer>(QStringLiteral("Timer1"))->isActive();
            },
            TRealWindow::Timeout);
    }

    void Watch()
    {
        MailLoadStarts = MailLoadEnds = 0;
        MailStatuses.clear();
        QObject::connect(W.Pane(1), &TCustomChromium::loadStarted, W.Form.get(), [this](TCefWindowHandle Browser) {
            if (PaneEventConcerns(W.Pane(1), Browser))
                ++MailLoadStarts;
        });
        QObject::connect(W.Pane(1), &TCustomChromium::loadEnded, W.Form.get(),
                         [this](TCefWindowHandle Browser, int Status) {
                             if (PaneEventConcerns(W.Pane(1), Browser)) {
                                 ++MailLoadEnds;
                                 MailStatuses << Status;
                             }
                         });
    }

    void Click(const QString &Id)
    {
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), QStringLiteral("document.getElementById('%1').click(); true").arg(Id))
                    .toBool());
    }
    // A click of the user's on the element: some links (external schemes) need a real gesture.
    void UserClick(const QString &Id)
    {
        const QVariantList Centre =
            TRealWindow::Evaluate(W.Pane(1),
                                  QStringLiteral("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                                 "(document.getElementById('%1').getBoundingClientRect())")
                                      .arg(Id))
                .toList();
        QCOMPARE(Centre.size(), 2);
        QWidget *Target = static_cast<TChromium *>(W.Pane(1))->View()->focusProxy();
        QVERIFY(Target);
        QTest::mouseClick(Target, Qt::LeftButton, {}, QPoint(Centre[0].toInt(), Centre[1].toInt()));
    }

    bool NoRequestTo(const QString &Host)
    {
        for (const QJsonValue &Entry : Provider().requestLog())
            if (Entry.toObject().value(QStringLiteral("host")).toString() == Host)
                return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        // The desktop's opener, as the toolkit finds it on PATH: it writes down what it was given.
        QVERIFY(Bin.isValid());
        const QString Opener = Bin.filePath(QStringLiteral("xdg-open"));
        QFile Script(Opener);
        QVERIFY(Script.open(QIODevice::WriteOnly));
        Script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + QFile::encodeName(Opened()) + "'\n");
        Script.close();
        QVERIFY(Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(Bin.path()) + ':' + qgetenv("PATH"));
    }
    void init() { QFile::remove(Opened()); }
    void cleanup() { W.Close(); }

    void foreignPagesGoToTheBrowser_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loadStarts"); // whether a trusted load starts first (then ends where it was)
        const QString Out = QStringLiteral("https://") + Provider().hosts().foreign + QStringLiteral("/outside?via=");
        const auto Click = [](const char *Id) {
            return QStringLiteral("document.getElementById('%1').click(); true").arg(QLatin1String(Id));
        };
        QTest::newRow("link") << Click("foreign") << Out + QStringLiteral("link") << false;
        QTest::newRow("target=_blank link") << Click("foreign-blank") << Out + QStringLiteral("blank") << false;
        QTest::newRow("window.open") << Click("foreign-open") << Out + QStringLiteral("open") << false;
        QTest::newRow("the provider's redirector")
            << Click("redirector") << Out + QStringLiteral("redirector") << false;
        QTest::newRow("form post") << QStringLiteral("document.getElementById('post').submit(); true")
                                   << Out + QStringLiteral("post") << false;
        QTest::newRow("script") << QStringLiteral("location.href = '%1'; true").arg(Out + QStringLiteral("script"))
                                << Out + QStringLiteral("script") << false;
        QTest::newRow("plain http on the provider's host")
            << Click("plain-http") << QStringLiteral("http://") + Provider().hosts().mail + QStringLiteral("/plain")
            << false;
        QTest::newRow("a page of the provider that redirects elsewhere")
            << Click("redirect-out") << Out + QStringLiteral("redirect") << true;
    }

    void foreignPagesGoToTheBrowser()
    {
        QFETCH(QString, script);
        QFETCH(QString, address);
        QFETCH(bool, loadStarts);
        QVERIFY(OpenOnPage(QStringLiteral("/mail/links")));
        const QString StatusBefore = W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0);
        Provider().control(QStringLiteral("/clear-log"));
        Watch();
        QVERIFY(TRealWindow::Evaluate(W.Pane(1), script).toBool());

        // handed to the browser once; the pane stays on its page; no window is left open
        QTRY_COMPARE_WITH_TIMEOUT(OpenedAddresses(), QStringList{address}, TRealWindow::Timeout);
        QTest::qWait(500);
        QCOMPARE(OpenedAddresses(), QStringList{address});
        QCOMPARE(TRealWindow::Page(W.Pane(1))->url().path(), QStringLiteral("/mail/links"));
        QTRY_VERIFY(!TRealWindow::Popup());
        if (loadStarts) {
            // the provider's page started loading and ended without showing the other site
            QTRY_COMPARE_WITH_TIMEOUT(MailLoadEnds, MailLoadStarts, TRealWindow::Timeout);
        } else {
            // the blocked page never reached the window's handlers
            QCOMPARE(MailLoadStarts, 0);
            QCOMPARE(MailLoadEnds, 0);
            QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), StatusBefore);
        }
        QVERIFY(!W.Child<QTimer>(QStringLiteral("Timer1"))->isActive());
        // nothing of it reached the other site, with the provider's cookie or without
        QVERIFY(NoRequestTo(Provider().hosts().foreign));
    }

    void mailtoLinksOpenTheComposeView()
    {
        QVERIFY(OpenOnPage(QStringLiteral("/mail/links")));
        Provider().control(QStringLiteral("/clear-log"));
        UserClick(QStringLiteral("mailto"));
        const auto ComposeRequests = [this] {
            QStringList Paths;
            for (const QJsonValue &Entry : Provider().requestsTo(Provider().hosts().mail, QStringLiteral("/mail/")))
                Paths << Entry.toObject().value(QStringLiteral("path")).toString();
            return Paths;
        };
        QTRY_COMPARE_WITH_TIMEOUT(
            ComposeRequests(),
            QStringList{
                QStringLiteral("/mail/?extsrc=mailto&url=mailto%3Asomeone%40example.org%3Fsubject%3DHello%2520there")},
            TRealWindow::Timeout);
        QVERIFY(OpenedAddresses().isEmpty());
        QVERIFY(W.Pane(1)->Visible());
    }

    void providersPopupsOpenInWindowsOfTheirOwn()
    {
        QVERIFY(OpenOnPage(QStringLiteral("/mail/links")));
        Click(QStringLiteral("popup-trusted"));
        QTRY_VERIFY_WITH_TIMEOUT(TRealWindow::Popup(QStringLiteral("Popup - Fake Mail")) &&
                                     TRealWindow::Popup(QStringLiteral("Popup - Fake Mail"))->isVisible(),
                                 TRealWindow::Timeout);
        QWebEngineView *Popup = TRealWindow::Popup(QStringLiteral("Popup - Fake Mail"));
        QVERIFY(!Popup->parentWidget());
        QCOMPARE(Popup->page()->profile(), TRealWindow::Page(W.Pane(1))->profile());
        QVERIFY(OpenedAddresses().isEmpty());

        // a later foreign page of the pop-up goes to the browser too, and the pop-up stays where it was
        QVERIFY(Popup->page()->url().path() == QLatin1String("/mail/popup"));
        const QString Out =
            QStringLiteral("https://") + Provider().hosts().foreign + QStringLiteral("/outside?via=popup");
        Popup->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(Out));
        QTRY_COMPARE_WITH_TIMEOUT(OpenedAddresses(), QStringList{Out}, TRealWindow::Timeout);
        QCOMPARE(Popup->page()->url().path(), QStringLiteral("/mail/popup"));
        QVERIFY(NoRequestTo(Provider().hosts().foreign));
    }

    void certificateErrorsAreRefused()
    {
        QVERIFY(OpenOnPage(QStringLiteral("/mail/links")));
        Watch();
        const QUrl Rogue(QStringLiteral("https://") + Provider().hosts().rogue + QStringLiteral("/"));
        TRealWindow::Page(W.Pane(1))->load(Rogue);
        QTRY_COMPARE_WITH_TIMEOUT(MailLoadEnds, 1, TRealWindow::Timeout);
        // the engine's error page, no request made, and the indicator stopped as after any load end
        QVERIFY(MailStatuses.value(0) != 200);
        QVERIFY(NoRequestTo(Provider().hosts().rogue));
        QVERIFY(!W.Child<QTimer>(QStringLiteral("Timer1"))->isActive());
        QVERIFY(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden());
        QVERIFY(OpenedAddresses().isEmpty());
    }

    void notificationsAreForTheProvidersPagesOnly()
    {
        QVERIFY(OpenOnPage(QStringLiteral("/mail/links")));
        TRealWindow::Evaluate(W.Pane(1), QStringLiteral("Notification.requestPermission(); true"));
        QTRY_COMPARE_WITH_TIMEOUT(TRealWindow::Evaluate(W.Pane(1), QStringLiteral("Notification.permission")),
                                  QVariant(QStringLiteral("granted")), TRealWindow::Timeout);

        // another site inside a frame of the provider's page asks too: it gets nothing
        Provider().control(QStringLiteral("/clear-log"));
        const QString Frame =
            QStringLiteral("https://") + Provider().hosts().foreign + QStringLiteral("/ask-notifications");
        TRealWindow::Page(W.Pane(1))->load(Provider().mailUrl(QStringLiteral("/mail/framed?src=") +
                                                              QString::fromLatin1(QUrl::toPercentEncoding(Frame))));
        const auto Answer = [this] {
            for (const QJsonValue &Entry : Provider().requestLog()) {
                const QJsonObject Request = Entry.toObject();
                if (Request.value(QStringLiteral("host")).toString() == Provider().hosts().foreign &&
                    Request.value(QStringLiteral("path")).toString().startsWith(QLatin1String("/permission?")))
                    return Request.value(QStringLiteral("path")).toString();
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!Answer().isEmpty(), TRealWindow::Timeout);
        QCOMPARE(Answer(), QStringLiteral("/permission?denied"));
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eTrusted, [] {
    TWebEngine::PrepareProcess();
    // The desktop's services (and so the opener) exist on a real display only.
    qputenv("QT_QPA_PLATFORM", "xcb");
})
#include "tst_e2e_trusted.moc"
