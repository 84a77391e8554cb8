// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Security keys on the real engine: the engine's virtual authenticator, driven over its DevTools protocol, stands
// in for the key; the sign-in page of the fake provider asks for it (navigator.credentials) and reports what the
// page heard; the key's dialogs are answered as a user would.

#include "devtools.h"
#include "e2emain.h"
#include "realwindow.h"

#include "widgets/securitykeydialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

namespace {

using TKind = TSecurityKeyStep::TKind;

constexpr char SignInPage[] = "/ServiceLogin/key";
constexpr char SignInTitle[] = "Sign in with a security key - Fake Accounts";

// The pages a key's dialogs showed, in order ("touch", "pin", "account", "failed"), however briefly.
class TStepLog final : public QObject
{
public:
    QStringList Steps;

    static QString Name(TKind Kind)
    {
        switch (Kind) {
        case TKind::SelectAccount:
            return QStringLiteral("account");
        case TKind::CollectPin:
            return QStringLiteral("pin");
        case TKind::TouchKey:
            return QStringLiteral("touch");
        case TKind::Failed:
            return QStringLiteral("failed");
        }
        return QString();
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // Every event a shown dialog gets is a moment to look at its page: a page shown and gone within one
        // turn of the event loop is seen too.
        if (auto *Dialog = qobject_cast<TSecurityKeyDialog *>(Watched); Dialog && Dialog->isVisible()) {
            const QString Step = Name(Dialog->Step().Kind);
            if (Steps.isEmpty() || Steps.last() != Step || FLast != Dialog) {
                Steps << Step;
                FLast = Dialog;
            }
        }
        (void)Event;
        return false;
    }

private:
    QPointer<TSecurityKeyDialog> FLast;
};

} // namespace

class TestE2eSecurityKey : public QObject
{
    Q_OBJECT

    TRealWindow W;
    TDevTools *Tools = nullptr;
    TStepLog Log;
    int Ceremonies = 0;

    FakeProvider &Provider() { return TRealWindow::Provider(); }

    // The window, signed in, with the mail pane on the security-key sign-in page and a virtual key of Options
    // (the DevTools protocol's VirtualAuthenticatorOptions) plugged in.
    // The window, signed in, with the mail pane on the security-key sign-in page.
    [[nodiscard]] bool OpenKeyPage()
    {
        if (!W.Open(true))
            return false;
        W.Pane(1)->Load(Provider().accountUrl(QString::fromLatin1(SignInPage)).toString());
        return QTest::qWaitFor([this] { return W.Form->PaneTitle(0) == QLatin1String(SignInTitle); },
                               TRealWindow::Timeout);
    }

    // The same, with a virtual key of Options (the DevTools protocol's VirtualAuthenticatorOptions) plugged in.
    [[nodiscard]] bool OpenWithKey(const QJsonObject &Options)
    {
        if (!OpenKeyPage())
            return false;
        delete Tools;
        Tools = new TDevTools(this);
        if (!Tools->Attach(qEnvironmentVariable("QTWEBENGINE_REMOTE_DEBUGGING"),
                           Provider().accountUrl(QString::fromLatin1(SignInPage)).toString(), TRealWindow::Timeout)) {
            qWarning("%s", qPrintable(Tools->Error()));
            return false;
        }
        // With the engine's own user interface, that is, the program's dialogs.
        if (!Tools->Call(QStringLiteral("WebAuthn.enable"), {{QStringLiteral("enableUI"), true}})) {
            qWarning("%s", qPrintable(Tools->Error()));
            return false;
        }
        QJsonObject Key{{QStringLiteral("protocol"), QStringLiteral("ctap2")},
                        {QStringLiteral("ctap2Version"), QStringLiteral("ctap2_1")},
                        {QStringLiteral("transport"), QStringLiteral("usb")}};
        for (auto It = Options.begin(); It != Options.end(); ++It)
            Key.insert(It.key(), It.value());
        if (!Tools->Call(QStringLiteral("WebAuthn.addVirtualAuthenticator"), {{QStringLiteral("options"), Key}})) {
            qWarning("%s", qPrintable(Tools->Error()));
            return false;
        }
        return true;
    }

    static QList<TSecurityKeyDialog *> Dialogs()
    {
        QList<TSecurityKeyDialog *> Shown;
        for (QWidget *Widget : QApplication::allWidgets())
            if (auto *Dialog = qobject_cast<TSecurityKeyDialog *>(Widget); Dialog && Dialog->isVisible())
                Shown << Dialog;
        return Shown;
    }

    // The page's report of the ceremony tagged Tag, once it came.
    std::optional<QJsonObject> Outcome(const QString &Tag)
    {
        for (const QJsonValue &Report :
             Provider().requestsTo(Provider().hosts().account, QStringLiteral("/ServiceLogin/key/outcome"))) {
            const QUrlQuery Query(QUrl(Report.toObject().value("path").toString()).query());
            const QJsonObject Seen =
                QJsonDocument::fromJson(Query.queryItemValue("d", QUrl::FullyDecoded).toUtf8()).object();
            if (Seen.value("tag").toString() == Tag)
                return Seen;
        }
        return std::nullopt;
    }

    // What a user does at each page of the dialog.
    struct TUser
    {
        QStringList Pins; // typed at the PIN pages, one each, in order
        QString Account;  // chosen at the account page
        QString CancelAt; // the page ("touch", "pin", "account", "failed") at which the user cancels
    };

    // Runs Op ('create' or 'get') with Options on the page, answering the dialogs as User does, and gives the
    // page's report of its outcome.
    QJsonObject Ceremony(const QString &Op, QJsonObject Options, const TUser &User = {})
    {
        const QString Tag = QStringLiteral("c%1").arg(++Ceremonies);
        Options.insert(QStringLiteral("tag"), Tag);
        Log.Steps.clear();
        TRealWindow::Page(W.Pane(1))->runJavaScript(
            QStringLiteral("pvKey(%1, %2)")
                .arg(QString::fromUtf8(QJsonDocument(QJsonArray{Op}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                     QString::fromUtf8(QJsonDocument(Options).toJson(QJsonDocument::Compact))));
        int PinsTyped = 0;
        QPointer<TSecurityKeyDialog> Answered;
        TSecurityKeyStep AnsweredStep;
        std::optional<QJsonObject> Seen;
        (void)QTest::qWaitFor(
            [&] {
                if ((Seen = Outcome(Tag)))
                    return true;
                const QList<TSecurityKeyDialog *> Shown = Dialogs();
                if (Shown.size() != 1)
                    return false;
                TSecurityKeyDialog *Dialog = Shown.first();
                const TSecurityKeyStep &Step = Dialog->Step();
                // each page (and each new problem on it) is answered once
                if (Answered == Dialog && AnsweredStep.Kind == Step.Kind &&
                    AnsweredStep.PinProblem == Step.PinProblem &&
                    AnsweredStep.RemainingAttempts == Step.RemainingAttempts)
                    return false;
                Answered = Dialog;
                AnsweredStep = Step;
                if (TStepLog::Name(Step.Kind) == User.CancelAt) {
                    Dialog->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
                    return false;
                }
                if (Step.Kind == TKind::CollectPin && PinsTyped < User.Pins.size()) {
                    Dialog->findChild<QLineEdit *>(QStringLiteral("pin"))->setText(User.Pins.at(PinsTyped));
                    Dialog->findChild<QLineEdit *>(QStringLiteral("pinAgain"))->setText(User.Pins.at(PinsTyped));
                    ++PinsTyped;
                    Dialog->findChild<QPushButton *>(QStringLiteral("accept"))->click();
                } else if (Step.Kind == TKind::SelectAccount && !User.Account.isEmpty()) {
                    auto *Accounts = Dialog->findChild<QListWidget *>(QStringLiteral("accounts"));
                    const QList<QListWidgetItem *> Items = Accounts->findItems(User.Account, Qt::MatchExactly);
                    if (!Items.isEmpty())
                        Accounts->setCurrentItem(Items.first());
                    Dialog->findChild<QPushButton *>(QStringLiteral("accept"))->click();
                } else if (Step.Kind == TKind::Failed) {
                    qInfo("the key's dialog failed: %s", qPrintable(Dialog->Message()));
                }
                return false;
            },
            90000);
        qInfo("%s %s: pages %s, outcome %s", qPrintable(Tag), qPrintable(Op),
              qPrintable(Log.Steps.join(QLatin1Char(' '))),
              Seen ? QJsonDocument(*Seen).toJson(QJsonDocument::Compact).constData() : "none");
        return Seen.value_or(QJsonObject());
    }

private slots:
    void initTestCase() { qApp->installEventFilter(&Log); }

    void cleanup()
    {
        delete Tools;
        Tools = nullptr;
        W.Close();
    }

    // Without a key the page hears "not allowed" within its timeout, no dialog is left, and the program says
    // nothing of it (Qt WebEngine 6.4; see below for 6.8).
    void withoutAKeyThePageHearsNo()
    {
        QVERIFY(OpenKeyPage());
        QStringList Said;
        static QStringList *Messages = nullptr;
        Messages = &Said;
        const QtMessageHandler Previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &Context, const QString &Text) {
                if (QByteArray(Context.category).startsWith("postvane"))
                    *Messages << Text;
            });
        const QJsonObject Seen =
            Ceremony(QStringLiteral("create"), {{"user", "ana"}, {"uv", "discouraged"}, {"timeout", 10000}});
        qInstallMessageHandler(Previous);
        Messages = nullptr;
        QCOMPARE(Seen.value("ok").toBool(), false);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
        // Measured on 6.8.2 (no key, no hidraw device): the request is still pending 90 s later, past its own
        // timeout, and the engine never asks the program for a dialog.
        QEXPECT_FAIL("", "the engine neither ends nor shows a request made with no key present", Continue);
#endif
        QCOMPARE(Seen.value("error").toString(), QStringLiteral("NotAllowedError"));
        QTRY_VERIFY(Dialogs().isEmpty());
        QVERIFY2(Said.isEmpty(), qPrintable(Said.join(QLatin1Char('\n'))));
    }

    void virtualKeys_data()
    {
        QTest::addColumn<QJsonObject>("key");   // VirtualAuthenticatorOptions
        QTest::addColumn<QString>("uv");        // the site's userVerification
        QTest::addColumn<bool>("resident");     // the site asks the key to keep the credentials
        QTest::addColumn<QStringList>("pins");  // what the user types at the PIN pages
        QTest::addColumn<QString>("cancelAt");  // the page at which the user cancels; empty: never
        QTest::addColumn<QStringList>("pages"); // the pages the dialog shows for each ceremony
        const QJsonObject Touch{{"hasUserVerification", false}};
        const QJsonObject Verifying{{"hasUserVerification", true}, {"isUserVerified", true}};
        QTest::newRow("no PIN: the touch page closes by itself")
            << Touch << "discouraged" << false << QStringList() << QString() << QStringList{"touch"};
        QTest::newRow("the key's own check")
            << Verifying << "required" << false << QStringList() << QString() << QStringList{"touch"};
        QTest::newRow("a PIN: a wrong one, then the right one")
            << Verifying << "required" << false << QStringList{"0000", "1234"} << QString()
            << QStringList{"pin", "pin", "touch"};
        QTest::newRow("cancel at the touch page")
            << QJsonObject{{"automaticPresenceSimulation", false}} << "discouraged" << false << QStringList() << "touch"
            << QStringList{"touch"};
        QTest::newRow("cancel at the PIN page")
            << Verifying << "required" << false << QStringList() << "pin" << QStringList{"pin"};
        QTest::newRow("two accounts: the choice") << QJsonObject{{"hasResidentKey", true}} << "discouraged" << true
                                                  << QStringList() << QString() << QStringList{"touch", "account"};
        QTest::newRow("cancel at the account choice") << QJsonObject{{"hasResidentKey", true}} << "discouraged" << true
                                                      << QStringList() << "account" << QStringList{"touch", "account"};
    }

    // Registration of two accounts, then sign-in, each a real ceremony through the engine and the dialogs.
    void virtualKeys()
    {
        // Measured: with WebAuthn.enable on, the first request of a page crashes the engine (Qt WebEngine 6.4.2
        // and 6.8.2, with or without the engine's user interface, with or without a virtual key).
        if (!qEnvironmentVariableIsSet("POSTVANE_VIRTUAL_KEYS"))
            QSKIP("the engine crashes at a request under its virtual keys; POSTVANE_VIRTUAL_KEYS=1 runs it anyway");
        QFETCH(QJsonObject, key);
        QFETCH(QString, uv);
        QFETCH(bool, resident);
        QFETCH(QStringList, pins);
        QFETCH(QString, cancelAt);
        QFETCH(QStringList, pages);
        QVERIFY(OpenWithKey(key));
        QJsonArray Ids;
        for (const char *Name : {"ana", "bob"}) {
            const QJsonObject Made =
                Ceremony(QStringLiteral("create"), {{"user", Name}, {"uv", uv}, {"resident", resident}});
            QVERIFY2(Made.value("ok").toBool(), QJsonDocument(Made).toJson().constData());
            Ids.append(Made.value("id"));
        }
        TUser User{pins, QStringLiteral("bob"), cancelAt};
        QJsonObject Get{{"uv", uv}};
        if (!resident)
            Get.insert(QStringLiteral("ids"), Ids);
        const QJsonObject Seen = Ceremony(QStringLiteral("get"), Get, User);
        QVERIFY(Log.Steps.startsWith(pages.first()));
        for (const QString &Page : pages)
            QVERIFY2(Log.Steps.contains(Page), qPrintable(Log.Steps.join(QLatin1Char(' '))));
        QTRY_VERIFY(Dialogs().isEmpty());
        if (!cancelAt.isEmpty()) {
            QCOMPARE(Seen.value("ok").toBool(), false);
            QCOMPARE(Seen.value("error").toString(), QStringLiteral("NotAllowedError"));
            return;
        }
        QVERIFY2(Seen.value("ok").toBool(), QJsonDocument(Seen).toJson().constData());
        QCOMPARE(Seen.value("uv").toBool(), uv == QLatin1String("required"));
        if (resident)
            QCOMPARE(Seen.value("user").toString(), QStringLiteral("bob"));
    }
};

POSTVANE_E2E_MAIN_PREPARED(TestE2eSecurityKey, [] {
    TWebEngine::PrepareProcess();
    // The engine's DevTools endpoint, for the virtual keys: on loopback, for this test only.
    qputenv("QTWEBENGINE_REMOTE_DEBUGGING", TDevTools::LoopbackEndpoint().toLatin1());
})

#include "tst_e2e_securitykey.moc"
