#include "window/form1.h"

#include "config/serviceaddresses.h"
#include "widgets/question.h"
#include "widgets/statusbar.h"

#include <QDesktopServices>
#include <QUrl>

void TForm1::PaneOpenOutside(TCustomChromium *, const QString &Address)
{
    // The desktop's opener is started and left to run: the window never waits for the browser.
    if (!QDesktopServices::openUrl(QUrl(Address, QUrl::StrictMode)))
        StatusBar1->SetPanelText(0, QStringLiteral("Could not open ") + Address);
}

void TForm1::ComposeMail(const QString &Mailto)
{
    const QUrl Address(Mailto, QUrl::StrictMode);
    if (!Address.isValid() || Address.scheme() != QLatin1String("mailto"))
        return;
    FPendingCompose << ServiceAddress::Compose(Address.toString(QUrl::FullyEncoded));
    // Before the user is known to be signed in, the compose view would end on the sign-in page, and signing
    // in would return to it without the signed-in marker: the window would stay in the signed-out look. The
    // mail pane goes on to the inbox or the sign-in page, and the compose view follows the sign-in. One
    // compose view replaces another in the pane: each waits until the pane has the one before it.
    if (!FirstCheck && SignedIn && !FComposeOpening)
        OpenPendingCompose();
}

void TForm1::OpenPendingCompose()
{
    FComposeOpening = !FPendingCompose.isEmpty();
    if (!FComposeOpening)
        return;
    if (!crm1->Visible())
        CellKey(0);
    crm1->Browser()->GetMainFrame()->LoadUrl(FPendingCompose.takeFirst());
}

void TForm1::PaneMediaAccessRequest(TCustomChromium *, const QString &Site, TCustomChromium::TMediaAccess What,
                                    bool &Result)
{
    const auto Key = std::make_pair(Site, What);
    if (const auto Known = FMediaAnswers.find(Key); Known != FMediaAnswers.end()) {
        Result = Known->second;
        return;
    }
    QString Wants;
    switch (What) {
    case TCustomChromium::TMediaAccess::Camera:
        Wants = QStringLiteral("use your camera");
        break;
    case TCustomChromium::TMediaAccess::Microphone:
        Wants = QStringLiteral("use your microphone");
        break;
    case TCustomChromium::TMediaAccess::CameraAndMicrophone:
        Wants = QStringLiteral("use your camera and microphone");
        break;
    case TCustomChromium::TMediaAccess::Screen:
        Wants = QStringLiteral("share your screen");
        break;
    case TCustomChromium::TMediaAccess::ScreenWithAudio:
        Wants = QStringLiteral("share your screen and its sound");
        break;
    }
    Result = MediaQuestion->Ask(this, QStringLiteral("TORVEN Postvane"),
                                Site + QStringLiteral(" wants to ") + Wants + QStringLiteral(". Allow it?"));
    FMediaAnswers[Key] = Result;
}
