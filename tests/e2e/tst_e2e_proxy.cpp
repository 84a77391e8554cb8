// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Behind a proxy that wants a password, on the real engine: a small proxy on loopback answers 407 until
// it gets its credentials, which the user gives once through the proxy sign-in dialog; the pages load
// through it and the sign-in look is not touched. The proxy is named as the system names it (the
// https_proxy variable), or, with POSTVANE_PROXY_MODE=flag, by the engine's own --proxy-server switch.

#include "e2emain.h"
#include "realwindow.h"

#include "config/serviceaddresses.h"
#include "widgets/proxydialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

class TestE2eProxy : public QObject
{
    Q_OBJECT

    TRealWindow W;
    QTemporaryDir Dir;
    QProcess Proxy;
    quint16 ProxyPort = 0;
    int UnexpectedDialogs = 0;
    QTimer DialogWatch;
    // With a user at the keyboard: each dialog is answered a while after it shows, so that the other
    // panes meet the proxy's challenge while it is open.
    bool UserAnswers = false;
    QPointer<QDialog> Showing;
    QElapsedTimer ShowingFor;
    int DialogsShown = 0;
    bool FlagMode = qEnvironmentVariable("POSTVANE_PROXY_MODE") == QLatin1String("flag");

    FakeProvider &Provider() { return TRealWindow::Provider(); }
    bool MenuShown() const { return !W.Child(QStringLiteral("PanelMenu"))->isHidden(); }

    // The proxy's log: one object per request it was sent.
    QList<QJsonObject> ProxyLog() const
    {
        QList<QJsonObject> Entries;
        QFile Log(Dir.filePath(QStringLiteral("proxy.log")));
        if (Log.open(QIODevice::ReadOnly))
            for (const QByteArray &Line : Log.readAll().split('\n'))
                if (!Line.isEmpty())
                    Entries << QJsonDocument::fromJson(Line).object();
        return Entries;
    }
    int Tunnels(const QString &Host, bool Authorized) const
    {
        int Count = 0;
        for (const QJsonObject &Entry : ProxyLog())
            Count += Entry.value("method").toString() == QLatin1String("CONNECT") &&
                Entry.value("target").toString().startsWith(Host + QLatin1Char(':')) &&
                Entry.value("authorized").toBool() == Authorized;
        return Count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Dir.isValid());
        const QString Ready = Dir.filePath(QStringLiteral("proxy.ready"));
        Proxy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Proxy.start(QStringLiteral(POSTVANE_PYTHON3),
                    {FakeProvider::scriptDir() + QStringLiteral("/fakeproxy.py"), QStringLiteral("--to"),
                     QStringLiteral("127.0.0.1:%1").arg(Provider().httpsPort()), QStringLiteral("--user"),
                     QStringLiteral("ann"), QStringLiteral("--password"), QStringLiteral("s3cret"),
                     QStringLiteral("--realm"), QStringLiteral("Office proxy"), QStringLiteral("--log"),
                     Dir.filePath(QStringLiteral("proxy.log")), QStringLiteral("--ready"), Ready});
        QVERIFY(Proxy.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Ready), 10000);
        QFile ReadyFile(Ready);
        QVERIFY(ReadyFile.open(QIODevice::ReadOnly));
        ProxyPort = ReadyFile.readAll().trimmed().toUShort();
        QVERIFY(ProxyPort != 0);

        // The engine reads its switches and the proxy variables when it starts, with the first window.
        QByteArray Flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // Every other name is kept from resolving; the proxy is reached by its address.
        Flags.replace("MAP * ~NOTFOUND", "MAP * ~NOTFOUND,EXCLUDE 127.0.0.1");
        const QByteArray Address = "http://127.0.0.1:" + QByteArray::number(ProxyPort);
        if (FlagMode) {
            Flags += " --proxy-server=" + Address;
        } else {
            qputenv("https_proxy", Address);
            qputenv("http_proxy", Address);
            // the web host is reached directly
            qputenv("no_proxy", Provider().hosts().web.toUtf8());
        }
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", Flags);

        // A dialog shown for real would wait for a user: count it and close it, or answer it as the user.
        connect(&DialogWatch, &QTimer::timeout, this, [this] {
            auto *Dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!UserAnswers) {
                if (Dialog) {
                    ++UnexpectedDialogs;
                    Dialog->reject();
                }
                return;
            }
            if (!Dialog || Dialog != Showing) {
                Showing = Dialog;
                ShowingFor.start();
                DialogsShown += Dialog != nullptr;
                return;
            }
            constexpr int UserTakes = 1500; // ms
            if (ShowingFor.elapsed() < UserTakes)
                return;
            const auto Fields = Dialog->findChildren<QLineEdit *>();
            if (Fields.size() == 2) {
                Fields[0]->setText(QStringLiteral("ann"));
                Fields[1]->setText(QStringLiteral("s3cret"));
            }
            Showing = nullptr;
            Dialog->accept();
        });
        DialogWatch.start(200);
    }
    void cleanupTestCase()
    {
        Proxy.kill();
        Proxy.waitForFinished();
    }
    void cleanup() { W.Close(); }

    void pagesLoadThroughTheProxyOnceTheUserAnswers()
    {
        W.AfterCreate = [](TForm1 &Form) {
            WindowChild<TProxyDialog>(&Form, QStringLiteral("ProxyDialog1"))
                ->SetNextAnswer(TProxyDialog::TAnswer{QStringLiteral("ann"), QStringLiteral("s3cret")});
        };
        QVERIFY(W.Open(true));
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(0), QStringLiteral("Inbox - Fake Mail"), TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(MenuShown(), TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(3), QStringLiteral("Tasks - Fake"), TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(1), QStringLiteral("Calendar - Fake"), TRealWindow::Timeout);
        // the probe's answer was the feed's, through the proxy: the user is signed in
        QVERIFY(W.SignIn().SignedIn());
        QVERIFY(!W.SignIn().FirstCheck());
        QVERIFY(!W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->HasNextAnswer());
        QCOMPARE(UnexpectedDialogs, 0);
        QVERIFY2(
            W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->LastPrompt().contains(QStringLiteral("127.0.0.1")),
            qPrintable(W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->LastPrompt()));
        QVERIFY(W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))
                    ->LastPrompt()
                    .contains(QStringLiteral("Office proxy")));

        const QString MailHost = Provider().hosts().mail;
        QVERIFY(Tunnels(MailHost, false) >= 1); // challenged first
        QVERIFY(Tunnels(MailHost, true) >= 1);  // then let through
        // the variables' exceptions hold; the switch sends everything through the proxy
        const QString WebHost = Provider().hosts().web;
        QCOMPARE(Tunnels(WebHost, false) + Tunnels(WebHost, true) > 0, FlagMode);
        QVERIFY(TRealWindow::Requests(WebHost, "/calendar/render") >= 1);
    }

    void oneDialogAnswersThePanesThatMeetTheProxyMeanwhile()
    {
        // The real dialog, answered by the user after a while: the probe and the mail pane start together
        // and both meet the challenge; the one dialog's answer serves them both.
        W.AfterCreate = nullptr;
        UserAnswers = true;
        const auto Done = qScopeGuard([this] { UserAnswers = false; });
        QVERIFY(W.Open(true));
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(0), QStringLiteral("Inbox - Fake Mail"), TRealWindow::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(MenuShown(), TRealWindow::Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(W.Form->PaneTitle(3), QStringLiteral("Tasks - Fake"), TRealWindow::Timeout);
        QVERIFY(W.SignIn().SignedIn());
        QCOMPARE(DialogsShown, 1);
        QVERIFY(!W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->IsOpen());
    }

    void refusedDialogLeavesTheSignInLookAlone()
    {
        // the engine keeps the credentials it was given for the proxy until it ends: a fresh engine
        W.AfterCreate = [](TForm1 &Form) {
            WindowChild<TProxyDialog>(&Form, QStringLiteral("ProxyDialog1"))->SetNextAnswer(std::nullopt);
        };
        QVERIFY(W.Open(true));
        QTRY_VERIFY_WITH_TIMEOUT(!W.SignIn().FirstCheck(), TRealWindow::Timeout);
        QCOMPARE(UnexpectedDialogs, 0);
        QVERIFY(
            !W.Child<TProxyDialog>(QStringLiteral("ProxyDialog1"))->HasNextAnswer()); // the user was asked, and refused
        // the probe was answered by the proxy, not the provider: no sign-out
        QVERIFY(W.SignIn().SignedIn());
        QVERIFY(MenuShown());
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eProxy, TWebEngine::PrepareProcess)
#include "tst_e2e_proxy.moc"
