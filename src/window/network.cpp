#include "window/form1.h"

#include "config/serviceaddresses.h"
#include "desktop/networkwatch.h"
#include "widgets/proxydialog.h"

void TForm1::WatchNetwork()
{
    NetworkWatch1 = new TNetworkWatch(this);
    NetworkWatch1->setObjectName(QStringLiteral("NetworkWatch1"));
    connect(NetworkWatch1, &TNetworkWatch::Reachable, this, &TForm1::NetworkReachable);
    // The proxy's sign-in (proxy.cpp).
    ProxyDialog1 = new TProxyDialog(this);
    ProxyDialog1->setObjectName(QStringLiteral("ProxyDialog1"));
    connect(ProxyDialog1, &TProxyDialog::Answered, this, &TForm1::ProxyAnswered);
}

void TForm1::ProbeAnswered(int HttpStatusCode)
{
    FProbeUnanswered = HttpStatusCode == 0;
    // The probe sent again after a start without network may turn the window to the signed-out look while
    // a secondary pane is the one shown: the mail pane, with the sign-in page, takes its place.
    if (!VisiblePane()) {
        crm1->show();
        crm1->setFocus();
    }
}

void TForm1::NetworkReachable()
{
    if (FProbeUnanswered && !FirstCheck) {
        // The sign-in look was taken without an answer: ask again, as at start. The probe's answer decides
        // the look and sends the secondary panes to their applications.
        FProbeUnanswered = false;
        crm1->ReloadIfFailed();
        FirstCheck = true;
        SignedIn = true;
        crm2->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Feed());
        return;
    }
    for (TCustomChromium *Pane : {crm1, crm2, crm3, crm4})
        Pane->ReloadIfFailed();
}
