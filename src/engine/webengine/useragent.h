// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/webengine/signinidentity.h"

#include <QWebEngineUrlRequestInterceptor>

#include <optional>

// Whether requests to Url are the sign-in host's, which see the sign-in identity (TBrowserIdentity).
bool GetsMainstreamAgent(const QUrl &Url);

// Gives requests to the sign-in host, documents, sub-resources and the steps of their redirects alike, the
// header of the sign-in identity: its User-Agent, and the Sec-CH-UA headers a Chromium browser sends with it.
// Every other host's requests keep the engine's own. The engine keeps a request's headers over its redirects,
// so a page's redirect into or out of that host is loaded anew by the page (TPanePage).
class TSignInUserAgent final : public QWebEngineUrlRequestInterceptor
{
public:
    explicit TSignInUserAgent(QObject *Parent);
    void interceptRequest(QWebEngineUrlRequestInfo &Info) override;

    // None: the engine's own identity on the sign-in host too.
    void SetIdentity(const std::optional<TBrowserIdentity> &Identity);

private:
    QByteArray FUserAgent; // empty while the engine's own is kept
    QByteArray FBrands;    // Sec-CH-UA; empty where the browser sends none
    QByteArray FMobile;
    QByteArray FPlatform;
};
