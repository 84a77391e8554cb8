// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/customchromium.h"

#include <QVBoxLayout>

TCustomChromium::TCustomChromium(QWidget *parent) : QWidget(parent)
{
    // The browser window covers the pane entirely: the pane paints no background of its own.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void TCustomChromium::SetBrowserWindow(QWidget *Window, TCefWindowHandle Handle)
{
    FBrowserWindow = Window;
    FBrowserHandle = Handle;
    layout()->addWidget(Window);
    setFocusProxy(Window);
}

void TCustomChromium::DoLoadStart(TCefWindowHandle Browser) { emit loadStarted(Browser); }

void TCustomChromium::DoLoadEnd(TCefWindowHandle Browser, int HttpStatusCode)
{
    emit loadEnded(Browser, HttpStatusCode);
}

void TCustomChromium::DoTitleChange(TCefWindowHandle Browser, const QString &Title)
{
    emit titleChanged(Browser, Title);
}

std::optional<TCredentials> TCustomChromium::DoAuthCredentials(const TCredentialsRequest &Request)
{
    return FCredentials ? FCredentials->Credentials(this, Request) : std::nullopt;
}

ICefDownloadHandlerRef TCustomChromium::DoGetDownloadHandler(const TDownloadOffer &Offer)
{
    return OnGetDownloadHandler ? OnGetDownloadHandler(Offer) : nullptr;
}

bool TCustomChromium::DoMediaAccessRequest(const QString &Site, TMediaAccess What)
{
    return OnMediaAccessRequest && OnMediaAccessRequest(Site, What);
}

void TCustomChromium::DoOpenOutside(const QString &Address) { emit openOutsideRequested(Address); }

void TCustomChromium::DoCompose(const QString &Mailto) { emit composeRequested(Mailto); }
