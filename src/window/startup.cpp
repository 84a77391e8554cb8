#include "window/form1.h"

#include "widgets/image.h"
#include "widgets/statusbar.h"
#include "window/serviceaddresses.h"

void TForm1::FormCreate(QObject *)
{
    SetUpStatusBar();
    ImgOver->hide();
    HidePanels();
    SetStartingMenuLook();
    // Signed in until the probe's challenge says otherwise.
    SignedIn = true;
    crm1->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Inbox());
    crm2->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Feed());
    StatusBar1->SetPanelText(0, QStringLiteral("Loading..."));
}

void TForm1::FormClose(QObject *)
{
}
