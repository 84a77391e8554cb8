#include "window/form1.h"

#include "engine/browserengine.h"
#include "util/utilitats.h"
#include "widgets/image.h"
#include "widgets/statusbar.h"

#include <QLabel>
#include "config/serviceaddresses.h"
#include "settings/inifile.h"
#include "window/downloadsink.h"

void TForm1::FormCreate(QObject *)
{
    LoadPlacement();
    // The browser the sign-in host is shown, from the settings file the placement named: before any page loads.
    FEngine.SetSignInUserAgent(
        TIniFile(IniPath).ReadString(QStringLiteral("Engine"), QStringLiteral("SignInUserAgent"), QString()));
    SetUpStatusBar();
    Localize();
    ImgOver->hide();
    HidePanels();
    SetStartingMenuLook();
    // Signed in until the probe's challenge says otherwise.
    SignedIn = true;
    crm1->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Inbox());
    crm2->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Feed());
    StatusBar1->SetPanelText(0, QStringLiteral("Loading..."));
    lblversion->setText(QStringLiteral("v. ") + GetAppVersion());
    lblversion->adjustSize();
    // Part folders that a run killed mid-download left beside the user's files.
    TDownloadParts(CacheFolder()).RemoveLeftovers();
    // "Loading..." stands until the first page is in; the notice follows it then, rather than being
    // overwritten at once.
    if (const QString Problem = FEngine.CacheProblem(); !Problem.isEmpty())
        FCacheNotice = tr("Cannot keep the sign-in: %1").arg(Problem);
}

void TForm1::FormClose(QObject *) { SaveIni(); }
