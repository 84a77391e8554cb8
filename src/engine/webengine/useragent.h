#pragma once

#include <QWebEngineUrlRequestInterceptor>

// The provider refuses sign-in in browsers it does not recognise, and an embedded engine of an older
// Chromium release is one of them. Requests to the sign-in host therefore carry the user agent of a
// current mainstream desktop browser; every other host sees the engine's own. Update the constant when
// that browser's release it names is more than a few months old, or when sign-in is refused again.
inline constexpr char MainstreamUserAgent[] =
    "Mozilla/5.0 (X11; Linux x86_64; rv:135.0) Gecko/20100101 Firefox/135.0";

// Gives requests to one host (the sign-in host) MainstreamUserAgent. Only the requests' header changes:
// scripts on that host still read the engine's own agent from navigator.userAgent.
class TSignInUserAgent final : public QWebEngineUrlRequestInterceptor
{
public:
    TSignInUserAgent(const QString &Host, QObject *Parent);
    void interceptRequest(QWebEngineUrlRequestInfo &Info) override;

private:
    QString FHost;
};
