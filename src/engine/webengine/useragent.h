#pragma once

#include <QWebEngineUrlRequestInterceptor>

// The provider refuses sign-in in browsers it does not recognise, and an embedded engine of an older
// Chromium release is one of them. Requests to the sign-in host therefore carry the user agent of a
// current mainstream desktop browser; every other host sees the engine's own. Update the constant when
// that browser's release it names is more than a few months old, or when sign-in is refused again.
inline constexpr char MainstreamUserAgent[] = "Mozilla/5.0 (X11; Linux x86_64; rv:135.0) Gecko/20100101 Firefox/135.0";

// Whether requests to Url carry MainstreamUserAgent: those to the sign-in host.
bool GetsMainstreamAgent(const QUrl &Url);

// Gives requests to the sign-in host MainstreamUserAgent. Only the requests' header changes: scripts on
// that host still read the engine's own agent from navigator.userAgent. The engine keeps a request's
// headers over its redirects, so a page's redirect into or out of that host is loaded anew by the page
// (TPanePage).
class TSignInUserAgent final : public QWebEngineUrlRequestInterceptor
{
public:
    explicit TSignInUserAgent(QObject *Parent);
    void interceptRequest(QWebEngineUrlRequestInfo &Info) override;
};
