// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "config/serviceaddresses.h"
#include "widgets/question.h"
#include "widgets/statusbar.h"

#include <QDesktopServices>
#include <QUrl>

void TForm1::PaneOpenOutside(const QString &Address)
{
    // The desktop's opener is started and left to run: the window never waits for the browser.
    if (!QDesktopServices::openUrl(QUrl(Address, QUrl::StrictMode)))
        StatusBar1->SetPanelText(0, tr("Could not open %1").arg(Address));
}

void TForm1::ComposeMail(const QString &Mailto)
{
    const QUrl Address(Mailto, QUrl::StrictMode);
    if (!Address.isValid() || Address.scheme() != QLatin1String("mailto"))
        return;
    if (!FCompose.Add(ServiceAddress::Compose(Address.toString(QUrl::FullyEncoded)))) {
        qWarning("postvane: %d compose views wait already; this one is dropped", TComposeQueue::Capacity);
        return;
    }
    // Before the user is known to be signed in, the compose view would end on the sign-in page, and signing
    // in would return to it without the signed-in marker: the window would stay in the signed-out look. The
    // mail pane goes on to the inbox or the sign-in page, and the compose view follows the sign-in. One
    // compose view replaces another in the pane: each waits until the pane has the one before it.
    if (FSignIn->State() == TSignIn::TState::SignedIn && !FCompose.Opening())
        OpenPendingCompose();
}

void TForm1::OpenPendingCompose()
{
    const std::optional<QString> Next = FCompose.TakeNext();
    if (!Next)
        return;
    if (!MailPane()->Visible())
        CellKey(FRows.front());
    MailPane()->Load(*Next);
}

bool TForm1::PaneMediaAccessRequest(const QString &Site, TCustomChromium::TMediaAccess What)
{
    const auto Key = std::make_pair(Site, What);
    if (const auto Known = FMediaAnswers.find(Key); Known != FMediaAnswers.end())
        return Known->second;
    // Whole sentences, so that each language can put the site where its grammar wants it.
    QString Question;
    switch (What) {
    case TCustomChromium::TMediaAccess::Camera:
        Question = tr("%1 wants to use your camera. Allow it?");
        break;
    case TCustomChromium::TMediaAccess::Microphone:
        Question = tr("%1 wants to use your microphone. Allow it?");
        break;
    case TCustomChromium::TMediaAccess::CameraAndMicrophone:
        Question = tr("%1 wants to use your camera and microphone. Allow it?");
        break;
    case TCustomChromium::TMediaAccess::Screen:
        Question = tr("%1 wants to share your screen. Allow it?");
        break;
    case TCustomChromium::TMediaAccess::ScreenWithAudio:
        Question = tr("%1 wants to share your screen and its sound. Allow it?");
        break;
    }
    const bool Allowed = MediaQuestion->Ask(this, QStringLiteral("TORVEN Postvane"), Question.arg(Site));
    FMediaAnswers[Key] = Allowed;
    return Allowed;
}
