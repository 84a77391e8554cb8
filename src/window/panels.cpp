// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "config/serviceaddresses.h"
#include "widgets/image.h"
#include "window/firstloads.h"
#include "window/sidemenu.h"

#include <utility>
#include <vector>

void TForm1::ShowPanels()
{
    // The secondary panes are sent to their applications afresh on every sign-in, in the table's order; the
    // hidden ones once the page the user looks at is in.
    std::vector<TFirstLoads::TLoad> Loads;
    for (size_t Index = 1; Index < FRows.size(); ++Index)
        Loads.push_back({FRows[Index].Pane, FRows[Index].App->Address()});
    FFirstLoads->Send(std::move(Loads), VisiblePane());
    PanelMenu->show();
    Image1->show();
    ImgBackground->hide();
}

void TForm1::HidePanels()
{
    FFirstLoads->Drop();
    for (size_t Index = 1; Index < FRows.size(); ++Index)
        FRows[Index].Pane->hide();
    for (const TAppRow &Row : FRows)
        PanelMenu->ShowSelectedBackground(CellOf(Row), Row.Pane == MailPane());
    PanelMenu->hide();
    Image1->hide();
    ImgBackground->show();
}

void TForm1::ReloadMail() { MailPane()->Reload(); }

void TForm1::ShowMail(bool Focus)
{
    MailPane()->show();
    if (Focus)
        MailPane()->setFocus();
}

void TForm1::crm2AuthCredentials(const TCredentialsRequest &)
{
    // The probe learns what it needs from the challenge itself: the request is declined, and no
    // credentials are ever sent.
    FSignIn->Challenged();
}

void TForm1::crm1LoadEnd(TAppRow &Row, TCefWindowHandle Browser, int HttpStatusCode)
{
    TCustomChromium *Pane = Row.Pane;
    if (!PaneEventConcerns(Pane, Browser))
        return;
    // A page with an answer after a compose view was opened: the pane has it, and the next may follow. A
    // load without one (the inbox's, cut short by the compose view) does not count.
    const bool ComposeArrived = FCompose.Opening() && HttpStatusCode != 0;
    FSignIn->SignInPageLoaded(Pane->Address());
    if (ComposeArrived && FSignIn->State() == TSignIn::TState::SignedIn)
        OpenPendingCompose();
    ProgressStep(Pane);
}

void TForm1::crm2LoadEnd(TAppRow &Row, TCefWindowHandle Browser, int HttpStatusCode)
{
    TCustomChromium *Pane = Row.Pane;
    if (!PaneEventConcerns(Pane, Browser))
        return;
    if (FSignIn->ProbeEnded())
        ProbeAnswered(HttpStatusCode);
    else
        FSignIn->PaneLoaded(Pane->Address(),
                            TSignIn::TSignOut::ReloadMail | TSignIn::TSignOut::ShowMail | TSignIn::TSignOut::FocusMail);
    ProgressStep(Pane);
}

void TForm1::crm3LoadEnd(TAppRow &Row, TCefWindowHandle Browser, int)
{
    TCustomChromium *Pane = Row.Pane;
    if (!PaneEventConcerns(Pane, Browser))
        return;
    // The focus is not moved.
    FSignIn->PaneLoaded(Pane->Address(), TSignIn::TSignOut::ReloadMail | TSignIn::TSignOut::ShowMail);
    ProgressStep(Pane);
}
