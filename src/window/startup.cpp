// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "config/serviceaddresses.h"
#include "engine/browserengine.h"
#include "util/utilitats.h"
#include "widgets/image.h"
#include "settings/settings.h"
#include "widgets/statusbar.h"
#include "window/downloadsink.h"
#include "window/placement.h"
#include "window/sidemenu.h"

void TForm1::FormCreate(QObject *)
{
    FPlacement->Load();
    // The browser the sign-in host is shown, from the program's settings file: before any page loads.
    FEngine.SetSignInUserAgent(TSettingsFile(ProgramSettingsFile()).Read(Settings::SignInUserAgent));
    SetUpStatusBar();
    Localize();
    ImgOver->hide();
    PanelMenu->SetStartingLook(CellOf(FRows.front()));
    // The signed-out look, and signed in until the probe's challenge says otherwise.
    FSignIn->Begin();
    MailPane()->Load(FRows.front().App->Address());
    RowOf(TServiceApp::TSignInPart::Probe).Pane->Load(ServiceAddress::Feed());
    StatusBar1->SetPanelText(0, QStringLiteral("Loading..."));
    PanelMenu->SetVersion(QStringLiteral("v. ") + GetAppVersion());
    // Part folders that a run killed mid-download left beside the user's files.
    TDownloadParts(CacheFolder()).RemoveLeftovers();
    // "Loading..." stands until the first page is in; the notice follows it then, rather than being
    // overwritten at once.
    if (const QString Problem = FEngine.CacheProblem(); !Problem.isEmpty())
        FCacheNotice = tr("Cannot keep the sign-in: %1").arg(Problem);
}

void TForm1::FormClose(QObject *) { SaveIni(); }
