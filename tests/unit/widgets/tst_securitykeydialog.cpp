// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The security key dialog, step by step: what it tells the user, what it lets the user do, and what it signals.

#include "widgets/securitykeydialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using TKind = TSecurityKeyStep::TKind;
using TReason = TSecurityKeyStep::TPinReason;
// Whole steps are cells of the test tables, and addColumn and QFETCH need a metatype for the type
// they carry.
Q_DECLARE_METATYPE(TSecurityKeyStep)

class TestSecurityKeyDialog : public QObject
{
    Q_OBJECT

    static constexpr char Site[] = "accounts.example.com";

    template<typename T> static T *Part(TSecurityKeyDialog &Dialog, const char *Name)
    {
        return Dialog.findChild<T *>(QLatin1String(Name));
    }

    // Builds a PIN step with a fixed least length of 6. That length binds new PINs only: the
    // Challenge rows accept "1234" and even "1", while a Set row refuses "12345". Rows that leave
    // Remaining at -1 expect no words about attempts; those that give 2 or 1 do.
    static TSecurityKeyStep Pin(TReason Reason, const QString &Problem = {}, int Remaining = -1)
    {
        TSecurityKeyStep Step;
        Step.Kind = TKind::CollectPin;
        Step.PinReason = Reason;
        Step.PinProblem = Problem;
        Step.RemainingAttempts = Remaining;
        Step.MinPinLength = 6;
        return Step;
    }

private slots:
    void steps_data()
    {
        QTest::addColumn<TSecurityKeyStep>("step");
        QTest::addColumn<QStringList>("told"); // in the message and the problem line
        QTest::addColumn<QString>("account");  // chosen in the list; empty: as it comes
        QTest::addColumn<QString>("pin");      // typed
        QTest::addColumn<QString>("pinAgain"); // typed again
        QTest::addColumn<QString>("signal");   // what accepting signals; empty: accepting is not offered
        QTest::addColumn<QString>("argument");

        TSecurityKeyStep Accounts;
        Accounts.Kind = TKind::SelectAccount;
        Accounts.Accounts = QStringList{"ana@example.com", "work@example.com"};
        QTest::newRow("select account") << Accounts << QStringList{"Choose the account"} << "work@example.com"
                                        << ""
                                        << ""
                                        << "accountChosen"
                                        << "work@example.com";
        QTest::newRow("select account, the first unless another is chosen")
            << Accounts << QStringList{"Choose the account"} << ""
            << ""
            << ""
            << "accountChosen"
            << "ana@example.com";
        QTest::newRow("PIN") << Pin(TReason::Challenge) << QStringList{"Enter your security key's PIN"} << ""
                             << "1234"
                             << ""
                             << "pinEntered"
                             << "1234";
        // An empty PIN must keep accepting from being offered, even for a Challenge, where length
        // does not matter otherwise.
        QTest::newRow("PIN, empty") << Pin(TReason::Challenge) << QStringList{"PIN"} << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("PIN again, wrong, 2 attempts left")
            << Pin(TReason::Challenge, "Wrong PIN.", 2) << QStringList{"Wrong PIN.", "2 attempts left"} << ""
            << "9999"
            << ""
            << "pinEntered"
            << "9999";
        // The count of 1 needs the singular, "1 attempt left", where the row before has "2
        // attempts left". Problem is empty here, so the attempts are told without a problem text
        // as well.
        QTest::newRow("PIN, last attempt")
            << Pin(TReason::Challenge, QString(), 1) << QStringList{"1 attempt left"} << ""
            << "1"
            << ""
            << "pinEntered"
            << "1";
        QTest::newRow("new PIN") << Pin(TReason::Set) << QStringList{"at least 6 characters"} << ""
                                 << "123456"
                                 << "123456"
                                 << "pinEntered"
                                 << "123456";
        // Both fields agree, so only the length, 5 against the least 6, can hold this one back;
        // the row before sits exactly on the limit.
        QTest::newRow("new PIN, too short")
            << Pin(TReason::Set) << QStringList{"needs your security key to have a PIN"} << ""
            << "12345"
            << "12345"
            << ""
            << "";
        // Long enough in both fields and different only in the last digit, so it is the comparison
        // of the two that must refuse it.
        QTest::newRow("new PIN, typed differently") << Pin(TReason::Set) << QStringList{"Choose one"} << ""
                                                    << "123456"
                                                    << "123457"
                                                    << ""
                                                    << "";
        QTest::newRow("changed PIN") << Pin(TReason::Change) << QStringList{"must be changed"} << ""
                                     << "654321"
                                     << "654321"
                                     << "pinEntered"
                                     << "654321";
        TSecurityKeyStep Touch;
        Touch.Kind = TKind::TouchKey;
        QTest::newRow("touch") << Touch << QStringList{"Touch your security key"} << ""
                               << ""
                               << ""
                               << ""
                               << "";
        TSecurityKeyStep Failed;
        Failed.Kind = TKind::Failed;
        Failed.Failure = QStringLiteral("the key is not registered with this site.");
        // The accept button asks for another try in this state. The argument column stays empty
        // because steps() compares an argument only for accountChosen and pinEntered.
        QTest::newRow("failed") << Failed << QStringList{"failed", "not registered"} << ""
                                << ""
                                << ""
                                << "retryRequested"
                                << "";
    }

    void steps()
    {
        QFETCH(TSecurityKeyStep, step);
        QFETCH(QStringList, told);
        QFETCH(QString, account);
        QFETCH(QString, pin);
        QFETCH(QString, pinAgain);
        QFETCH(QString, signal);
        QFETCH(QString, argument);
        QWidget Window;
        Window.show();
        // The dialog is a child of Window, yet both live on the stack. It must be declared after
        // Window: it is then destroyed first and leaves its parent, whereas in the other order
        // Window would delete it as a child and it would be destroyed twice.
        TSecurityKeyDialog Dialog(&Window, QString::fromLatin1(Site));
        QSignalSpy Chosen(&Dialog, &TSecurityKeyDialog::accountChosen);
        QSignalSpy Entered(&Dialog, &TSecurityKeyDialog::pinEntered);
        QSignalSpy Retried(&Dialog, &TSecurityKeyDialog::retryRequested);
        QSignalSpy Cancelled(&Dialog, &TSecurityKeyDialog::cancelled);
        Dialog.ShowStep(step);
        // open() returns at once, so the test can go on to act as the user; exec() would block
        // here in an event loop of its own.
        Dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&Dialog));

        // modal to the window that asked, naming the site
        QCOMPARE(Dialog.parentWidget(), &Window);
        // Window modality holds up the parent window alone and leaves the program's other windows
        // usable, which application modality would not.
        QCOMPARE(Dialog.windowModality(), Qt::WindowModal);
        QVERIFY(Dialog.windowTitle().contains(QLatin1String(Site)));
        QVERIFY2(Dialog.Message().contains(QLatin1String(Site)), qPrintable(Dialog.Message()));
        // The two texts are joined so that a row need not say which of them holds a phrase: "Wrong
        // PIN." and "2 attempts left" may stand in either.
        const QString Told = Dialog.Message() + QLatin1Char(' ') + Part<QLabel>(Dialog, "problem")->text();
        for (const QString &Text : told)
            QVERIFY2(Told.contains(Text), qPrintable(Told));
        QCOMPARE(Part<QListWidget>(Dialog, "accounts")->isVisible(), step.Kind == TKind::SelectAccount);
        QCOMPARE(Part<QLineEdit>(Dialog, "pin")->isVisible(), step.Kind == TKind::CollectPin);
        // The second field is for choosing a PIN, so it shows for Set and Change and stays hidden
        // for Challenge, where an existing PIN is asked for.
        QCOMPARE(Part<QLineEdit>(Dialog, "pinAgain")->isVisible(),
                 step.Kind == TKind::CollectPin && step.PinReason != TReason::Challenge);
        if (step.Kind == TKind::SelectAccount)
            QCOMPARE(Part<QListWidget>(Dialog, "accounts")->count(), step.Accounts.size());

        // the user answers
        if (!account.isEmpty())
            Part<QListWidget>(Dialog, "accounts")
                ->setCurrentItem(Part<QListWidget>(Dialog, "accounts")->findItems(account, Qt::MatchExactly).first());
        // An empty text sends no key, so the rows without a PIN pass through these two calls
        // although the fields are hidden for their steps.
        QTest::keyClicks(Part<QLineEdit>(Dialog, "pin"), pin);
        QTest::keyClicks(Part<QLineEdit>(Dialog, "pinAgain"), pinAgain);
        QPushButton *Accept = Part<QPushButton>(Dialog, "accept");
        // Hidden and disabled both count as not offered. A button that is visible but disabled is
        // still clicked below, and the zero counts then show that the click led to nothing.
        QCOMPARE(Accept->isVisible() && Accept->isEnabled(), !signal.isEmpty());
        if (Accept->isVisible())
            QTest::mouseClick(Accept, Qt::LeftButton);
        // One for the signal the row names and 0 for the other two: "PIN" expects Entered 1,
        // Chosen 0 and Retried 0, while "new PIN, too short" names none and expects 0 for all
        // three.
        const int Expected = signal.isEmpty() ? 0 : 1;
        QCOMPARE(Chosen.size(), signal == QLatin1String("accountChosen") ? Expected : 0);
        QCOMPARE(Entered.size(), signal == QLatin1String("pinEntered") ? Expected : 0);
        QCOMPARE(Retried.size(), signal == QLatin1String("retryRequested") ? Expected : 0);
        if (!Chosen.isEmpty())
            QCOMPARE(Chosen.first().first().toString(), argument);
        if (!Entered.isEmpty())
            QCOMPARE(Entered.first().first().toString(), argument);
        QCOMPARE(Cancelled.size(), 0);
        QVERIFY(Dialog.isVisible()); // until its owner shows the next step or closes it
    }

    void cancelEndsEveryStep_data()
    {
        QTest::addColumn<TSecurityKeyStep>("step");
        QTest::addColumn<int>("how"); // 0 the Cancel button, 1 Escape, 2 closing the window
        TSecurityKeyStep Accounts;
        Accounts.Kind = TKind::SelectAccount;
        Accounts.Accounts = QStringList{"ana@example.com"};
        TSecurityKeyStep Touch;
        TSecurityKeyStep Failed;
        Failed.Kind = TKind::Failed;
        // The rows pair steps with ways of leaving instead of crossing them all; each of the three
        // ways is tried on at least two steps.
        QTest::newRow("select account, Cancel") << Accounts << 0;
        QTest::newRow("PIN, Cancel") << Pin(TReason::Challenge) << 0;
        QTest::newRow("PIN, Escape") << Pin(TReason::Challenge) << 1;
        QTest::newRow("new PIN, closed") << Pin(TReason::Set) << 2;
        QTest::newRow("touch, Cancel") << Touch << 0;
        QTest::newRow("touch, Escape") << Touch << 1;
        QTest::newRow("failed, closed") << Failed << 2;
    }

    void cancelEndsEveryStep()
    {
        QFETCH(TSecurityKeyStep, step);
        QFETCH(int, how);
        QWidget Window;
        Window.show();
        TSecurityKeyDialog Dialog(&Window, QString::fromLatin1(Site));
        QSignalSpy Cancelled(&Dialog, &TSecurityKeyDialog::cancelled);
        Dialog.ShowStep(step);
        Dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
        if (how == 0)
            QTest::mouseClick(Part<QPushButton>(Dialog, "cancel"), Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(&Dialog, Qt::Key_Escape);
        else
            Dialog.close();
        // at once, and once
        QCOMPARE(Cancelled.size(), 1);
        // Cancelling closes the dialog by itself, whereas accepting leaves it open, as steps()
        // checks.
        QVERIFY(!Dialog.isVisible());
        // Another close() must not signal again, so an owner that closes the dialog in answer to
        // cancelled is not told a second time.
        Dialog.close();
        QCOMPARE(Cancelled.size(), 1);
    }
};

QTEST_MAIN(TestSecurityKeyDialog)
#include "tst_securitykeydialog.moc"
