// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/signin.h"

#include "config/serviceaddresses.h"
#include "util/utilitats.h"

#include <QStringList>

bool BeginsWithSignInOrigin(const QString &Address)
{
    // Letter case included, over the origin's full length: a shorter address never matches.
    return Address.startsWith(ServiceAddress::SignInOrigin(), Qt::CaseSensitive);
}

bool CarriesSignInMarker(const QString &Address)
{
    QStringList Params;
    SplitUrlParams(Address, &Params);
    return ParamValue(Params, QStringLiteral("shva")).startsWith(QLatin1Char('1'));
}

TSignIn::TSignIn(ILook &Look, QObject *Parent) : QObject(Parent), FLook(Look) {}

void TSignIn::Enter(TState State)
{
    FState = State;
    // A probe sent out anew is answered afresh; a challenge leaves what the mail pane has shown.
    if (State == TState::Probing)
        FMarkedWhileProbing = false;
}

void TSignIn::Look(bool SignedIn)
{
    FSignedInLook = SignedIn;
    if (SignedIn)
        FLook.ShowPanels();
    else
        FLook.HidePanels();
}

void TSignIn::Begin()
{
    if (FState != TState::Start)
        return;
    Look(false);
    Enter(TState::Probing);
    emit stateChanged(FState);
}

void TSignIn::Challenged()
{
    // The look is left as it is: the next load that ends at the sign-in page changes it.
    if (FState == TState::Probing)
        Enter(TState::ProbingSignedOut);
    else if (FState == TState::SignedIn)
        Enter(TState::SignedOut);
    else
        return;
    emit stateChanged(FState);
}

bool TSignIn::ProbeEnded()
{
    if (!FirstCheck())
        return false;
    // The probe has answered, whatever the outcome of its load; its address is not examined. Its request
    // went out before any sign-in the mail pane has made since, which therefore counts over its challenge.
    const bool Signed = SignedIn() || FMarkedWhileProbing;
    Enter(Signed ? TState::SignedIn : TState::SignedOut);
    Look(Signed);
    emit stateChanged(FState);
    return true;
}

void TSignIn::SignInPageLoaded(const QString &Address)
{
    if (FirstCheck()) {
        // Kept for the probe's answer; the last of these load ends is where the mail pane stands.
        if (CarriesSignInMarker(Address))
            FMarkedWhileProbing = true;
        else if (BeginsWithSignInOrigin(Address))
            FMarkedWhileProbing = false;
        return;
    }
    if (SignedIn()) {
        // The mail pane shows the sign-in page itself: it is not loaded again.
        if (BeginsWithSignInOrigin(Address))
            SignOut(TSignOut::ShowMail | TSignOut::FocusMail);
    } else if (CarriesSignInMarker(Address)) {
        Enter(TState::SignedIn);
        Look(true);
        emit stateChanged(FState);
    }
}

void TSignIn::PaneLoaded(const QString &Address, TSignOutWays Ways)
{
    if (FState == TState::SignedIn && BeginsWithSignInOrigin(Address))
        SignOut(Ways);
}

void TSignIn::SignOut(TSignOutWays Ways)
{
    if (Ways & TSignOut::ReloadMail)
        FLook.ReloadMail();
    Enter(TState::SignedOut);
    Look(false);
    // The signed-out look may have hidden the pane that was showing: the mail pane, with the sign-in page,
    // takes its place rather than leaving the window blank.
    if (Ways & TSignOut::ShowMail)
        FLook.ShowMail(Ways.testFlag(TSignOut::FocusMail));
    emit stateChanged(FState);
}

void TSignIn::ProbeAgain()
{
    if (FState != TState::SignedIn && FState != TState::SignedOut)
        return;
    Enter(TState::Probing);
    emit stateChanged(FState);
}
