#include "engine/webengine/panepage.h"

#include "engine/webengine/useragent.h"

#include <QEvent>
#include <QWebEngineLoadingInfo>
#include <QWidget>

TPanePage::TPanePage(QWebEngineProfile *Profile, QObject *Parent, TCefWindowHandle Handle)
    : QWebEnginePage(Profile, Parent), FHandle(Handle)
{
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &Info) {
        if (Info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            FLastHttpStatus = 0;
        else if (Info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            FLastHttpStatus = Info.errorCode();
    });
    connect(this, &QWebEnginePage::loadingChanged, this, &TPanePage::NoteLoadOutcome);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, &TPanePage::RenderProcessTerminated);
    FRecoveryTimer.setSingleShot(true);
    connect(&FRecoveryTimer, &QTimer::timeout, this, &TPanePage::Recover);
    // A crashed page waits for its view to be shown.
    if (Parent && Parent->isWidgetType())
        Parent->installEventFilter(this);
}

QWebEnginePage *TPanePage::createWindow(WebWindowType Type)
{
    return OnCreateWindow ? OnCreateWindow(Type) : nullptr;
}

bool TPanePage::acceptNavigationRequest(const QUrl &Url, NavigationType Type, bool IsMainFrame)
{
    return !IsMainFrame || KeepAgentOnRedirect(Url, Type);
}

bool TPanePage::KeepAgentOnRedirect(const QUrl &Url, NavigationType Type)
{
    // Loaded afresh, a redirect no longer counts towards the engine's own limit: this one stops loops.
    constexpr int MostRestarts = 20;
    if (Type == NavigationTypeRedirect && GetsMainstreamAgent(Url) != GetsMainstreamAgent(FNavigationUrl) &&
        FRestarts < MostRestarts) {
        ++FRestarts;
        FRestartUrl = Url;
        QTimer::singleShot(0, this, [this, Url] { load(Url); });
        return false;
    }
    // A navigation of the page's own, not the restart of a redirect, begins a new chain.
    if (Type != NavigationTypeRedirect && Url != FRestartUrl)
        FRestarts = 0;
    FRestartUrl.clear();
    FNavigationUrl = Url;
    return true;
}

void TPanePage::NoteLoadOutcome(const QWebEngineLoadingInfo &Info)
{
    switch (Info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        FCrashed = false;
        FFailedUrl.clear();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        // No answer at all: the connection, the name lookup or the transfer failed. An HTTP error status
        // is an answer, and an aborted load (a download, a new navigation) is no failure.
        constexpr int Aborted = -3;
        const auto Domain = Info.errorDomain();
        if (Domain == QWebEngineLoadingInfo::ConnectionErrorDomain ||
            Domain == QWebEngineLoadingInfo::DnsErrorDomain || Domain == QWebEngineLoadingInfo::HttpErrorDomain ||
            (Domain == QWebEngineLoadingInfo::InternalErrorDomain && Info.errorCode() != Aborted))
            FFailedUrl = Info.url();
        break;
    }
    default:
        break;
    }
}

bool TPanePage::ReloadIfFailed()
{
    if (FFailedUrl.isEmpty())
        return false;
    load(FFailedUrl);
    return true;
}

int TPanePage::RecoveryPause(int PreviousPause, qint64 SinceLastRecovery)
{
    constexpr int FirstPause = 1000;
    constexpr int LongestPause = 60000;
    if (SinceLastRecovery < 0 || SinceLastRecovery >= LongestPause + PreviousPause)
        return 0;
    return PreviousPause == 0 ? FirstPause : qMin(PreviousPause * 2, LongestPause);
}

void TPanePage::RenderProcessTerminated(RenderProcessTerminationStatus Status)
{
    if (Status == NormalTerminationStatus)
        return;
    FCrashed = true;
    FRecoveryPause = RecoveryPause(FRecoveryPause, FLastRecovery.isValid() ? FLastRecovery.elapsed() : -1);
    // A hidden page is loaded again when it is shown, not in the background.
    if (Shown())
        FRecoveryTimer.start(FRecoveryPause);
}

void TPanePage::Recover()
{
    if (!FCrashed)
        return;
    FCrashed = false;
    FRecoveryTimer.stop();
    FLastRecovery.start();
    triggerAction(Reload);
}

bool TPanePage::Shown() const
{
    const auto *View = qobject_cast<const QWidget *>(parent());
    return View && View->isVisible();
}

bool TPanePage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Show && Watched == parent() && FCrashed && !FRecoveryTimer.isActive())
        FRecoveryTimer.start(FRecoveryPause);
    return QWebEnginePage::eventFilter(Watched, Event);
}
