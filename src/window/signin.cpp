#include "window/form1.h"

#include "util/utilitats.h"
#include "widgets/image.h"
#include "config/serviceaddresses.h"

namespace {

QString MainFrameAddress(const TCustomChromium *Pane) { return Pane->Browser()->GetMainFrame()->GetUrl(); }

} // namespace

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

void TForm1::ShowPanels()
{
    crm2->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Calendar());
    crm3->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Contacts());
    crm4->Browser()->GetMainFrame()->LoadUrl(ServiceAddress::Tasks());
    PanelMenu->show();
    Image1->show();
    ImgBackground->hide();
    OpenPendingCompose();
}

void TForm1::HidePanels()
{
    crm2->hide();
    crm3->hide();
    crm4->hide();
    imgMail2->show();
    imgCalendar2->hide();
    imgContacts2->hide();
    imgTasks2->hide();
    PanelMenu->hide();
    Image1->hide();
    ImgBackground->show();
}

void TForm1::crm2AuthCredentials(TCustomChromium *Sender, const ICefBrowserRef &browser, bool isProxy, int Port,
                                 const QString &host, const QString &realm, const QString &scheme, QString &username,
                                 QString &password, bool &Result)
{
    // A proxy's challenge says nothing about the user's sign-in.
    if (isProxy) {
        PaneAuthCredentials(Sender, browser, isProxy, Port, host, realm, scheme, username, password, Result);
        return;
    }
    // The probe learns what it needs from the challenge itself: Result stays false, so the request is
    // declined and no credentials are ever sent.
    SignedIn = false;
}

void TForm1::crm1LoadEnd(TCustomChromium *, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                         int httpStatusCode, bool &)
{
    if (!PaneEventConcerns(crm1, browser, frame))
        return;
    // A page with an answer after a compose view was opened: the pane has it, and the next may follow. A
    // load without one (the inbox's, cut short by the compose view) does not count.
    const bool ComposeArrived = FComposeOpening && httpStatusCode != 0;
    if (!FirstCheck) {
        if (SignedIn) {
            if (BeginsWithSignInOrigin(MainFrameAddress(crm1))) {
                HidePanels();
                SignedIn = false;
                // HidePanels may have hidden the pane that was showing: show the sign-in page instead of
                // leaving the window blank.
                crm1->show();
                crm1->setFocus();
            }
        } else if (CarriesSignInMarker(MainFrameAddress(crm1))) {
            SignedIn = true;
            ShowPanels();
        }
    }
    if (ComposeArrived && !FirstCheck && SignedIn)
        OpenPendingCompose();
    ProgressStep(crm1);
}

void TForm1::crm2LoadEnd(TCustomChromium *, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                         int httpStatusCode, bool &)
{
    if (!PaneEventConcerns(crm2, browser, frame))
        return;
    if (FirstCheck) {
        // The probe has answered, whatever the outcome of its load.
        FirstCheck = false;
        if (SignedIn)
            ShowPanels();
        else
            HidePanels();
        ProbeAnswered(httpStatusCode);
    } else if (SignedIn && BeginsWithSignInOrigin(MainFrameAddress(crm2))) {
        crm1->Browser()->Reload();
        SignedIn = false;
        HidePanels();
        crm1->show();
        crm1->setFocus();
    }
    ProgressStep(crm2);
}

void TForm1::crm3LoadEnd(TCustomChromium *, const ICefBrowserRef &browser, const ICefFrameRef &frame, int, bool &)
{
    if (!PaneEventConcerns(crm3, browser, frame))
        return;
    if (!FirstCheck && SignedIn && BeginsWithSignInOrigin(MainFrameAddress(crm3))) {
        crm1->Browser()->Reload();
        SignedIn = false;
        HidePanels();
        crm1->show();
    }
    ProgressStep(crm3);
}

void TForm1::crm4LoadEnd(TCustomChromium *, const ICefBrowserRef &browser, const ICefFrameRef &frame, int, bool &)
{
    if (!PaneEventConcerns(crm4, browser, frame))
        return;
    ProgressStep(crm4);
}
