#include "engine/webengine/useragent.h"

TSignInUserAgent::TSignInUserAgent(const QString &Host, QObject *Parent)
    : QWebEngineUrlRequestInterceptor(Parent), FHost(Host)
{
}

void TSignInUserAgent::interceptRequest(QWebEngineUrlRequestInfo &Info)
{
    if (Info.requestUrl().host().compare(FHost, Qt::CaseInsensitive) == 0)
        Info.setHttpHeader(QByteArrayLiteral("User-Agent"), QByteArray(MainstreamUserAgent));
}
