#include "engine/webengine/useragent.h"

#include "config/serviceaddresses.h"

bool GetsMainstreamAgent(const QUrl &Url)
{
    return Url.host().compare(ServiceAddress::AccountHost(), Qt::CaseInsensitive) == 0;
}

TSignInUserAgent::TSignInUserAgent(QObject *Parent) : QWebEngineUrlRequestInterceptor(Parent) {}

void TSignInUserAgent::interceptRequest(QWebEngineUrlRequestInfo &Info)
{
    if (GetsMainstreamAgent(Info.requestUrl()))
        Info.setHttpHeader(QByteArrayLiteral("User-Agent"), QByteArray(MainstreamUserAgent));
}
