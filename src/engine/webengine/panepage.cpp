#include "engine/webengine/panepage.h"

#include <QWebEngineLoadingInfo>

TPanePage::TPanePage(QWebEngineProfile *Profile, QObject *Parent, TCefWindowHandle Handle)
    : QWebEnginePage(Profile, Parent), FHandle(Handle)
{
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &Info) {
        if (Info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            FLastHttpStatus = 0;
        else if (Info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            FLastHttpStatus = Info.errorCode();
    });
}

QWebEnginePage *TPanePage::createWindow(WebWindowType Type)
{
    return OnCreateWindow ? OnCreateWindow(Type) : nullptr;
}
