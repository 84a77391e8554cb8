// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

// Whether the user is signed in to the service, as the window finds it out: a probe at start-up, the
// sign-in marker in the mail pane's address, a pane sent back to the sign-in page. The window's two looks
// (signed in: the side menu and the secondary panes; signed out: the mail pane alone) follow the state at
// the transitions below, through the window's side of the sign-in (TSignIn::ILook); nothing re-applies
// them otherwise.
//
//   state (FirstCheck, SignedIn)  event                               look                         next
//   Start (true, false)           Begin                               HidePanels                   Probing
//   Probing (true, true)          Challenged                          -                            ProbingSignedOut
//   Probing                       ProbeEnded                          ShowPanels                   SignedIn
//   ProbingSignedOut (true,false) ProbeEnded                          HidePanels                   SignedOut
//   ProbingSignedOut              ProbeEnded, the mail pane marked    ShowPanels                   SignedIn
//   SignedOut (false, false)      SignInPageLoaded with the marker    ShowPanels                   SignedIn
//   SignedIn (false, true)        a pane loaded at the sign-in page   SignOut, as the pane asks    SignedOut
//   SignedIn                      Challenged                          - (the look stays)           SignedOut
//   SignedIn or SignedOut         ProbeAgain                          - (the probe's end decides)  Probing
//
// While the probe is out, the mail pane's load ends change nothing at once; but a sign-in the mail pane has
// made meanwhile (its last load end with the marker, no sign-in page after it) outweighs the probe's
// challenge: the probe's request went out before it. "The mail pane marked" above is that.
class TSignIn final : public QObject
{
    Q_OBJECT

public:
    enum class TState { Start, Probing, ProbingSignedOut, SignedIn, SignedOut };
    Q_ENUM(TState)

    // What the window does on a sign-out, besides the signed-out look.
    enum class TSignOut {
        ReloadMail = 1, // the mail pane loads its page again (first of all)
        ShowMail = 2,   // the mail pane is shown (it may have been hidden with the secondary panes)
        FocusMail = 4,  // and given the keyboard focus
    };
    Q_DECLARE_FLAGS(TSignOutWays, TSignOut)

    // The window's side: its two looks and the mail pane.
    class ILook
    {
    public:
        virtual void ShowPanels() = 0;
        virtual void HidePanels() = 0;
        virtual void ReloadMail() = 0;
        virtual void ShowMail(bool Focus) = 0;

    protected:
        ~ILook() = default;
    };

    explicit TSignIn(ILook &Look, QObject *Parent = nullptr);

    TState State() const { return FState; }
    // True while the user is taken to be signed in.
    bool SignedIn() const { return FState == TState::Probing || FState == TState::SignedIn; }
    // True until the start-up probe has finished (and again while it is sent anew).
    bool FirstCheck() const
    {
        return FState == TState::Start || FState == TState::Probing || FState == TState::ProbingSignedOut;
    }
    // Whether the window shows its signed-in look.
    bool SignedInLook() const { return FSignedInLook; }

    // The window is created: the signed-out look, and signed in until the probe's challenge says otherwise.
    void Begin();
    // The probe's pane met a server's challenge: the user is not signed in. The look stays.
    void Challenged();
    // The probe pane's main-frame load ended. Returns false, doing nothing, when the probe had finished
    // already; otherwise it decides the look.
    bool ProbeEnded();
    // The mail pane's main-frame load ended at Address: the sign-in marker signs the user in (while the
    // probe is out, once it has answered); the sign-in page, while signed in, signs the user out.
    void SignInPageLoaded(const QString &Address);
    // Another pane's main-frame load ended at Address: the sign-in page, while signed in, signs the user
    // out, in the ways the pane asks.
    void PaneLoaded(const QString &Address, TSignOutWays Ways);
    // The probe is sent again (the network came back after a start without an answer).
    void ProbeAgain();

signals:
    // Emitted once a transition is complete, look included.
    void stateChanged(TSignIn::TState State);

private:
    void SignOut(TSignOutWays Ways);
    void Look(bool SignedIn);
    void Enter(TState State);

    ILook &FLook;
    TState FState = TState::Start;
    bool FSignedInLook = false;
    // The mail pane reached the sign-in marker while the probe was out, and not the sign-in page since.
    bool FMarkedWhileProbing = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSignIn::TSignOutWays)

// Whether a pane at Address has been sent to the sign-in service.
bool BeginsWithSignInOrigin(const QString &Address);
// Whether Address carries the mark of a completed sign-in: a parameter "shva" whose value begins with "1".
bool CarriesSignInMarker(const QString &Address);
