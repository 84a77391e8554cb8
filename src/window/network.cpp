// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "config/serviceaddresses.h"
#include "desktop/networkwatch.h"
#include "window/loadretry.h"

void TForm1::WatchNetwork()
{
    NetworkWatch1 = new TNetworkWatch(this);
    NetworkWatch1->setObjectName(QStringLiteral("NetworkWatch1"));
    connect(NetworkWatch1, &TNetworkWatch::Reachable, this, &TForm1::NetworkReachable);
    FLoadRetry = new TLoadRetry([this] { return LoadFailedAgain(); }, this);
    FLoadRetry->setObjectName(QStringLiteral("LoadRetry1"));
}

void TForm1::PaneLoadFailed()
{
    if (FLoadRetry)
        FLoadRetry->Failed();
}

void TForm1::ProbeAnswered(int HttpStatusCode)
{
    FProbeUnanswered = HttpStatusCode == 0;
    // The probe sent again after a start without network may turn the window to the signed-out look while
    // a secondary pane is the one shown: the mail pane, with the sign-in page, takes its place.
    if (!VisiblePane())
        ShowMail(true);
}

void TForm1::NetworkReachable()
{
    FLoadRetry->Reset();
    LoadFailedAgain();
}

bool TForm1::LoadFailedAgain()
{
    if (FProbeUnanswered && !FSignIn->FirstCheck()) {
        // The sign-in look was taken without an answer: ask again, as at start. The probe's answer decides
        // the look and sends the secondary panes to their applications.
        FProbeUnanswered = false;
        MailPane()->ReloadIfFailed();
        FSignIn->ProbeAgain();
        RowOf(TServiceApp::TSignInPart::Probe).Pane->Load(ServiceAddress::Feed());
        return true;
    }
    bool Any = false;
    for (const TAppRow &Row : FRows)
        Any = Row.Pane->ReloadIfFailed() || Any;
    return Any;
}
