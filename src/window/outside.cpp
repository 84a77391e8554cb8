#include "window/form1.h"

#include "config/serviceaddresses.h"
#include "widgets/question.h"
#include "widgets/statusbar.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

void TForm1::PaneOpenOutside(const QString &Address)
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
    FPendingCompose = ServiceAddress::Compose(Address.toString(QUrl::FullyEncoded));
    // Before the user is known to be signed in, the compose view would end on the sign-in page, and signing
    // in would return to it without the signed-in marker: the window would stay in the signed-out look. The
    // mail pane goes on to the inbox or the sign-in page, and the compose view follows the sign-in.
    if (FSignIn->State() == TSignIn::TState::SignedIn)
        OpenPendingCompose();
}

void TForm1::OpenPendingCompose()
{
    if (FPendingCompose.isEmpty())
        return;
    if (!MailPane()->Visible())
        CellKey(FRows.front());
    MailPane()->Load(std::exchange(FPendingCompose, QString()));
}

bool TForm1::PaneMediaAccessRequest(const QString &Site, TCustomChromium::TMediaAccess What)
{
    const auto Key = std::make_pair(Site, What);
    if (const auto Known = FMediaAnswers.find(Key); Known != FMediaAnswers.end())
        return Known->second;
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
    const bool Allowed =
        MediaQuestion->Ask(this, QStringLiteral("TORVEN Postvane"),
                           Site + QStringLiteral(" wants to ") + Wants + QStringLiteral(". Allow it?"));
    FMediaAnswers[Key] = Allowed;
    return Allowed;
}
