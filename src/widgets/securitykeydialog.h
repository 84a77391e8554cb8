// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// One step of a site's request to a security key (or passkey) that needs the user.
struct TSecurityKeyStep
{
    enum class TKind {
        SelectAccount, // the key holds several accounts for the site: which one
        CollectPin,    // the key's PIN
        TouchKey,      // the key waits for a touch
        Failed,        // the request failed: try again, or give up
    };
    enum class TPinReason {
        Challenge, // the key's PIN, to use the key
        Set,       // the key has no PIN yet and the site needs one: a new PIN
        Change,    // the key's PIN must be changed: a new PIN
    };
    TKind Kind = TKind::TouchKey;
    QStringList Accounts; // SelectAccount
    TPinReason PinReason = TPinReason::Challenge;
    QString PinProblem;         // CollectPin: what was wrong with the last PIN entered; empty when nothing
    int RemainingAttempts = -1; // CollectPin: PIN attempts left before the key locks; -1 when not known
    int MinPinLength = 4;       // CollectPin: for a new PIN
    QString Failure;            // Failed: why
};

// The dialog of a site's request to a security key: one page per step, naming the site. Each answer is
// signalled; the dialog stays until its owner shows the next step or closes it. Cancel, Escape or closing the
// window signal cancelled() at once, whatever the step.
class TSecurityKeyDialog final : public QDialog
{
    Q_OBJECT

public:
    TSecurityKeyDialog(QWidget *Parent, const QString &Site);

    void ShowStep(const TSecurityKeyStep &Step);
    const TSecurityKeyStep &Step() const { return FStep; }

    // The step's text, for the user and for tests.
    QString Message() const;

    void reject() override;

signals:
    void accountChosen(const QString &Account);
    void pinEntered(const QString &Pin);
    void retryRequested();
    void cancelled();

private:
    void Accept();
    void UpdateAcceptable();

    QString FSite;
    TSecurityKeyStep FStep;
    bool FCancelled = false;
    QLabel *FMessage;
    QListWidget *FAccounts;
    QLineEdit *FPin;
    QLineEdit *FPinAgain;
    QLabel *FProblem;
    QDialogButtonBox *FButtons;
    QPushButton *FAccept;
};
