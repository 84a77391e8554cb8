// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/securitykey.h"

#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)

#include "widgets/securitykeydialog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineWebAuthUxRequest>

namespace {

using TUx = QWebEngineWebAuthUxRequest;

QString FailureText(TUx::RequestFailureReason Reason)
{
    switch (Reason) {
    case TUx::RequestFailureReason::Timeout:
        return QCoreApplication::translate("TSecurityKey", "the key did not answer in time.");
    case TUx::RequestFailureReason::KeyNotRegistered:
        return QCoreApplication::translate("TSecurityKey", "this key is not registered with the site.");
    case TUx::RequestFailureReason::KeyAlreadyRegistered:
        return QCoreApplication::translate("TSecurityKey", "this key is already registered with the site.");
    case TUx::RequestFailureReason::SoftPinBlock:
        return QCoreApplication::translate("TSecurityKey", "too many wrong PINs: remove the key and insert it again.");
    case TUx::RequestFailureReason::HardPinBlock:
        return QCoreApplication::translate("TSecurityKey",
                                           "the key is locked after too many wrong PINs; it must be reset.");
    case TUx::RequestFailureReason::AuthenticatorRemovedDuringPinEntry:
        return QCoreApplication::translate("TSecurityKey", "the key was removed while its PIN was entered.");
    case TUx::RequestFailureReason::AuthenticatorMissingResidentKeys:
    case TUx::RequestFailureReason::AuthenticatorMissingUserVerification:
    case TUx::RequestFailureReason::AuthenticatorMissingLargeBlob:
    case TUx::RequestFailureReason::NoCommonAlgorithms:
        return QCoreApplication::translate("TSecurityKey", "this key cannot do what the site asks.");
    case TUx::RequestFailureReason::StorageFull:
        return QCoreApplication::translate("TSecurityKey", "the key has no room left.");
    case TUx::RequestFailureReason::UserConsentDenied:
    case TUx::RequestFailureReason::WinUserCancelled:
        return QCoreApplication::translate("TSecurityKey", "it was refused.");
    }
    return QCoreApplication::translate("TSecurityKey", "the key reported an error.");
}

QString PinProblem(TUx::PinEntryError Error)
{
    switch (Error) {
    case TUx::PinEntryError::NoError:
        return QString();
    case TUx::PinEntryError::InternalUvLocked:
        return QCoreApplication::translate("TSecurityKey", "The key's own check of the user is locked: enter its PIN.");
    case TUx::PinEntryError::WrongPin:
        return QCoreApplication::translate("TSecurityKey", "Wrong PIN.");
    case TUx::PinEntryError::TooShort:
        return QCoreApplication::translate("TSecurityKey", "The PIN is too short.");
    case TUx::PinEntryError::InvalidCharacters:
        return QCoreApplication::translate("TSecurityKey", "The PIN holds characters the key does not take.");
    case TUx::PinEntryError::SameAsCurrentPin:
        return QCoreApplication::translate("TSecurityKey", "The new PIN must differ from the current one.");
    }
    return QString();
}

TSecurityKeyStep StepOf(const TUx &Request)
{
    TSecurityKeyStep Step;
    switch (Request.state()) {
    case TUx::WebAuthUxState::SelectAccount:
        Step.Kind = TSecurityKeyStep::TKind::SelectAccount;
        Step.Accounts = Request.userNames();
        break;
    case TUx::WebAuthUxState::CollectPin: {
        const QWebEngineWebAuthPinRequest Pin = Request.pinRequest();
        Step.Kind = TSecurityKeyStep::TKind::CollectPin;
        Step.PinReason = Pin.reason == TUx::PinEntryReason::Set ? TSecurityKeyStep::TPinReason::Set
            : Pin.reason == TUx::PinEntryReason::Change         ? TSecurityKeyStep::TPinReason::Change
                                                                : TSecurityKeyStep::TPinReason::Challenge;
        Step.PinProblem = PinProblem(Pin.error);
        Step.RemainingAttempts = Pin.reason == TUx::PinEntryReason::Challenge ? Pin.remainingAttempts : -1;
        Step.MinPinLength = Pin.minPinLength;
        break;
    }
    case TUx::WebAuthUxState::RequestFailed:
        Step.Kind = TSecurityKeyStep::TKind::Failed;
        Step.Failure = FailureText(Request.requestFailureReason());
        break;
    default:
        Step.Kind = TSecurityKeyStep::TKind::TouchKey;
        break;
    }
    return Step;
}

} // namespace

void AnswerSecurityKey(QWebEngineWebAuthUxRequest *Request, QWidget *Window)
{
    auto *Dialog = new TSecurityKeyDialog(Window, Request->relyingPartyId());
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<TUx> Asking(Request);
    QObject::connect(Dialog, &TSecurityKeyDialog::accountChosen, Request, &TUx::setSelectedAccount);
    QObject::connect(Dialog, &TSecurityKeyDialog::pinEntered, Request, &TUx::setPin);
    QObject::connect(Dialog, &TSecurityKeyDialog::retryRequested, Request, &TUx::retry);
    QObject::connect(Dialog, &TSecurityKeyDialog::cancelled, Request, &TUx::cancel);
    const auto Show = [Dialog, Asking] {
        if (!Asking)
            return;
        const TUx::WebAuthUxState State = Asking->state();
        if (State == TUx::WebAuthUxState::Completed || State == TUx::WebAuthUxState::Cancelled) {
            // Over: the dialog goes without cancelling anything.
            QObject::disconnect(Dialog, nullptr, Asking, nullptr);
            Dialog->close();
            return;
        }
        if (State == TUx::WebAuthUxState::NotStarted)
            return;
        Dialog->ShowStep(StepOf(*Asking));
        if (!Dialog->isVisible())
            Dialog->open();
    };
    QObject::connect(Request, &TUx::stateChanged, Dialog, Show);
    QObject::connect(Request, &QObject::destroyed, Dialog, [Dialog] {
        QObject::disconnect(Dialog, &TSecurityKeyDialog::cancelled, nullptr, nullptr);
        Dialog->close();
    });
    Show();
}

#endif
