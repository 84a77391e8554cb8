// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/securitykeydialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

TSecurityKeyDialog::TSecurityKeyDialog(QWidget *Parent, const QString &Site)
    : QDialog(Parent), FSite(Site), FMessage(new QLabel(this)), FAccounts(new QListWidget(this)),
      FPin(new QLineEdit(this)), FPinAgain(new QLineEdit(this)), FProblem(new QLabel(this)),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Cancel, this)), FAccept(FButtons->addButton(QDialogButtonBox::Ok))
{
    setWindowTitle(tr("Security key - ") + Site);
    // Over the window whose page asked, and only over it.
    setWindowModality(Qt::WindowModal);
    FMessage->setObjectName(QStringLiteral("message"));
    FMessage->setWordWrap(true);
    FAccounts->setObjectName(QStringLiteral("accounts"));
    FPin->setObjectName(QStringLiteral("pin"));
    FPin->setEchoMode(QLineEdit::Password);
    FPinAgain->setObjectName(QStringLiteral("pinAgain"));
    FPinAgain->setEchoMode(QLineEdit::Password);
    FPinAgain->setPlaceholderText(tr("The new PIN again"));
    // Screen readers read a field by its name, not by its placeholder: the fields carry theirs as names too.
    FPinAgain->setAccessibleName(FPinAgain->placeholderText());
    FProblem->setObjectName(QStringLiteral("problem"));
    FProblem->setWordWrap(true);
    FAccept->setObjectName(QStringLiteral("accept"));
    FButtons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    auto *Layout = new QVBoxLayout(this);
    for (QWidget *Part : std::initializer_list<QWidget *>{FMessage, FAccounts, FPin, FPinAgain, FProblem, FButtons})
        Layout->addWidget(Part);
    connect(FButtons, &QDialogButtonBox::accepted, this, &TSecurityKeyDialog::Accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &TSecurityKeyDialog::reject);
    connect(FAccounts, &QListWidget::currentRowChanged, this, &TSecurityKeyDialog::UpdateAcceptable);
    connect(FAccounts, &QListWidget::itemActivated, this, &TSecurityKeyDialog::Accept);
    connect(FPin, &QLineEdit::textChanged, this, &TSecurityKeyDialog::UpdateAcceptable);
    connect(FPinAgain, &QLineEdit::textChanged, this, &TSecurityKeyDialog::UpdateAcceptable);
    ShowStep(FStep);
}

QString TSecurityKeyDialog::Message() const { return FMessage->text(); }

void TSecurityKeyDialog::ShowStep(const TSecurityKeyStep &Step)
{
    using TKind = TSecurityKeyStep::TKind;
    using TReason = TSecurityKeyStep::TPinReason;
    FStep = Step;
    const bool NewPin = Step.Kind == TKind::CollectPin && Step.PinReason != TReason::Challenge;
    FAccounts->setVisible(Step.Kind == TKind::SelectAccount);
    FPin->setVisible(Step.Kind == TKind::CollectPin);
    FPinAgain->setVisible(NewPin);
    FAccept->setVisible(Step.Kind != TKind::TouchKey);
    FAccounts->clear();
    FPin->clear();
    FPinAgain->clear();
    FPin->setPlaceholderText(NewPin ? tr("New PIN") : tr("PIN"));
    FPin->setAccessibleName(FPin->placeholderText());
    QString Text;
    QStringList Problems;
    switch (Step.Kind) {
    case TKind::SelectAccount:
        Text = tr("Choose the account to sign in to %1 with:").arg(FSite);
        FAccounts->setAccessibleName(Text);
        FAccounts->addItems(Step.Accounts);
        FAccounts->setCurrentRow(0);
        FAccept->setText(tr("Sign in"));
        break;
    case TKind::CollectPin:
        if (Step.PinReason == TReason::Challenge)
            Text = tr("Enter your security key's PIN to sign in to %1.").arg(FSite);
        else if (Step.PinReason == TReason::Set)
            Text = tr("%1 needs your security key to have a PIN. Choose one of at least %2 characters.")
                       .arg(FSite, QString::number(Step.MinPinLength));
        else
            Text = tr("Your security key's PIN must be changed to sign in to %1. Choose a new one of at "
                      "least %2 characters.")
                       .arg(FSite, QString::number(Step.MinPinLength));
        if (!Step.PinProblem.isEmpty())
            Problems << Step.PinProblem;
        if (Step.RemainingAttempts >= 0)
            Problems << (Step.RemainingAttempts == 1
                             ? tr("1 attempt left before the key locks.")
                             : tr("%n attempts left before the key locks.", nullptr, Step.RemainingAttempts));
        FAccept->setText(tr("OK"));
        FPin->setFocus();
        break;
    case TKind::TouchKey:
        Text = tr("Touch your security key to sign in to %1.").arg(FSite);
        break;
    case TKind::Failed:
        Text = tr("Signing in to %1 with your security key failed: %2").arg(FSite, Step.Failure);
        FAccept->setText(tr("Try again"));
        break;
    }
    FMessage->setText(Text);
    FProblem->setText(Problems.join(QLatin1Char(' ')));
    FProblem->setVisible(!Problems.isEmpty());
    UpdateAcceptable();
}

void TSecurityKeyDialog::UpdateAcceptable()
{
    using TKind = TSecurityKeyStep::TKind;
    bool Acceptable = true;
    if (FStep.Kind == TKind::SelectAccount)
        Acceptable = FAccounts->currentRow() >= 0;
    else if (FStep.Kind == TKind::CollectPin && FStep.PinReason == TSecurityKeyStep::TPinReason::Challenge)
        Acceptable = !FPin->text().isEmpty();
    else if (FStep.Kind == TKind::CollectPin)
        Acceptable = FPin->text().size() >= FStep.MinPinLength && FPin->text() == FPinAgain->text();
    FAccept->setEnabled(Acceptable);
}

void TSecurityKeyDialog::Accept()
{
    using TKind = TSecurityKeyStep::TKind;
    UpdateAcceptable();
    if (!FAccept->isEnabled() || !FAccept->isVisible())
        return;
    switch (FStep.Kind) {
    case TKind::SelectAccount:
        emit accountChosen(FAccounts->currentItem()->text());
        break;
    case TKind::CollectPin:
        emit pinEntered(FPin->text());
        break;
    case TKind::Failed:
        emit retryRequested();
        break;
    case TKind::TouchKey:
        break;
    }
}

void TSecurityKeyDialog::reject()
{
    // One cancel per request, however the user gives it.
    if (!std::exchange(FCancelled, true))
        emit cancelled();
    QDialog::reject();
}
