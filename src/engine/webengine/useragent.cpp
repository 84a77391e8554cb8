// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/useragent.h"

#include "config/serviceaddresses.h"

// Swaps the identity headers on requests to the sign-in host. SetIdentity prepares the header
// values as bytes, and interceptRequest only reads them.
bool GetsMainstreamAgent(const QUrl &Url)
{
    // The whole host must match, so a subdomain of it does not count.
    return Url.host().compare(ServiceAddress::AccountHost(), Qt::CaseInsensitive) == 0;
}

TSignInUserAgent::TSignInUserAgent(QObject *Parent) : QWebEngineUrlRequestInterceptor(Parent) {}

void TSignInUserAgent::SetIdentity(const std::optional<TBrowserIdentity> &Identity)
{
    FUserAgent = Identity ? Identity->UserAgent.toLatin1() : QByteArray();
    FBrands = Identity ? Identity->BrandsHeader() : QByteArray();
    FMobile = Identity && Identity->Mobile ? QByteArrayLiteral("?1") : QByteArrayLiteral("?0");
    // The quotes are part of the header's value: a platform of Linux is sent as "Linux", quotes
    // included.
    FPlatform = Identity ? QByteArray('"' + Identity->BrandPlatform.toLatin1() + '"') : QByteArray();
}

void TSignInUserAgent::interceptRequest(QWebEngineUrlRequestInfo &Info)
{
    if (FUserAgent.isEmpty() || !GetsMainstreamAgent(Info.requestUrl()))
        return;
    Info.setHttpHeader(QByteArrayLiteral("User-Agent"), FUserAgent);
    // Without brands only the User-Agent is replaced; FMobile and FPlatform stay unused.
    if (FBrands.isEmpty())
        return;
    Info.setHttpHeader(QByteArrayLiteral("Sec-CH-UA"), FBrands);
    Info.setHttpHeader(QByteArrayLiteral("Sec-CH-UA-Mobile"), FMobile);
    Info.setHttpHeader(QByteArrayLiteral("Sec-CH-UA-Platform"), FPlatform);
}
