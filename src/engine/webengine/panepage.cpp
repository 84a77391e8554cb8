// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/panepage.h"

#include "config/serviceaddresses.h"
#include "engine/webengine/securitykey.h"
#include "engine/webengine/useragent.h"
#include "util/trustedcontent.h"

#include <QAuthenticator>
#include <QEvent>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>

#include <utility>

TPanePage::TPanePage(TCustomChromium *Pane, IPopupOpener &Popups, QWebEngineProfile *Profile, QObject *Parent,
                     TCefWindowHandle Handle)
    : QWebEnginePage(Profile, Parent), FPane(Pane), FPopups(Popups), FHandle(Handle)
{
    connect(this, &QWebEnginePage::titleChanged, this, &TPanePage::OnTitleChanged);
    connect(this, &QWebEnginePage::loadingChanged, this, &TPanePage::OnLoadingChanged);
    connect(this, &QWebEnginePage::authenticationRequired, this, &TPanePage::OnAuthenticationRequired);
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this, &TPanePage::OnProxyAuthenticationRequired);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, &TPanePage::OnRenderProcessTerminated);
    connect(this, &QWebEnginePage::certificateError, this, &TPanePage::OnCertificateError);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    connect(this, &QWebEnginePage::permissionRequested, this, &TPanePage::OnPermissionRequested);
#else
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &TPanePage::OnFeaturePermissionRequested);
#endif
    connect(this, &QWebEnginePage::printRequested, this, &TPanePage::OnPrintRequested);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    connect(this, &QWebEnginePage::webAuthUxRequested, this, [this](QWebEngineWebAuthUxRequest *Request) {
        const QWebEngineView *View = QWebEngineView::forPage(this);
        AnswerSecurityKey(Request, View ? View->window() : nullptr);
    });
#endif
    FRecoveryTimer.setSingleShot(true);
    connect(&FRecoveryTimer, &QTimer::timeout, this, &TPanePage::Recover);
    FDocumentTimer.setInterval(DocumentPollMs);
    connect(&FDocumentTimer, &QTimer::timeout, this, &TPanePage::AskDocument);
    if (Parent && Parent->isWidgetType())
        Parent->installEventFilter(this);
}

QWebEnginePage *TPanePage::createWindow(WebWindowType) { return FPane ? FPopups.OpenPopup() : nullptr; }

bool TPanePage::acceptNavigationRequest(const QUrl &Url, NavigationType Type, bool IsMainFrame)
{
    if (!IsMainFrame)
        return true;
    const TNavigationVerdict Verdict =
        DecideNavigation(Url, ServiceAddress::TrustedDomains(), ServiceAddress::WebHost());
    if (FAwaitingFirstPage) {
        FAwaitingFirstPage = false;
        if (Verdict.Kind == TNavigationVerdict::Load)
            emit firstPageAccepted();
        else
            emit firstPageRefused();
    }
    if (Verdict.Kind == TNavigationVerdict::Load)
        return KeepAgentOnRedirect(Url, Type);
    // Reported once the engine is done asking: what the window does with it may load pages itself.
    // The pane carries it, since a pop-up refused here goes with its page.
    if (!FPane)
        return false;
    QTimer::singleShot(0, FPane, [Pane = FPane, Verdict] {
        if (Verdict.Kind == TNavigationVerdict::OpenOutside)
            Pane->DoOpenOutside(Verdict.Address);
        else if (Verdict.Kind == TNavigationVerdict::Compose)
            Pane->DoCompose(Verdict.Address);
    });
    return false;
}

bool TPanePage::KeepAgentOnRedirect(const QUrl &Url, NavigationType Type)
{
    // Loaded afresh, a redirect no longer counts towards the engine's own limit: this one stops loops.
    constexpr int MostRestarts = 20;
    if (Type == NavigationTypeRedirect && GetsMainstreamAgent(Url) != GetsMainstreamAgent(FNavigationUrl) &&
        FRestarts < MostRestarts) {
        ++FRestarts;
        FRestartUrl = Url;
        // Unless a navigation after it, or the program's own load, has taken its place meanwhile.
        QTimer::singleShot(0, this, [this, Url] {
            if (FRestartUrl == Url)
                load(Url);
        });
        return false;
    }
    // A navigation of the page's own, not the restart of a redirect, begins a new chain.
    if (Type != NavigationTypeRedirect && Url != FRestartUrl)
        FRestarts = 0;
    FRestartUrl.clear();
    FNavigationUrl = Url;
    return true;
}

void TPanePage::Open(const QUrl &Url)
{
    FRestartUrl.clear();
    load(Url);
}

void TPanePage::OnTitleChanged(const QString &Title)
{
    if (FPane)
        FPane->DoTitleChange(FHandle, Title);
}

void TPanePage::OnLoadingChanged(const QWebEngineLoadingInfo &Info)
{
    // The engine reports the start of a navigation before it asks whether to make it: a page that will
    // not be shown is recognised by its address here, so that neither its start nor its end is reported.
    if (Info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        FDocumentTimer.stop();
        FAwaitedDocument.clear();
        FLastHttpStatus = 0;
        FCrashed = false;
        FFailedUrl.clear();
        if (DecideNavigation(Info.url(), ServiceAddress::TrustedDomains(), ServiceAddress::WebHost()).Kind !=
            TNavigationVerdict::Load) {
            FUnreportedLoads << Info.url();
            return;
        }
        FLoading = true;
        // A load that starts before the engine's late end of the last one: better an end too many than none.
        FEndReported = false;
        if (FPane)
            FPane->DoLoadStart(FHandle);
        return;
    }
    if (FUnreportedLoads.removeOne(Info.url()))
        return;
    // Qt WebEngine 6.8 at times reports a load it has only just started as failed, with no error at all: the
    // end of the navigation before it (a redirect given up for its fresh load) reaching it late. The page goes
    // on loading, and the engine reports nothing more of it; its end is read from the document instead.
    if (Info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
        Info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain && FLoading && !FEndReported) {
        FAwaitedDocument = Info.url();
        FDocumentQuestions = 0;
        FDocumentTimer.start();
        return;
    }
    if (Info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        FLastHttpStatus = Info.errorCode();
    if (Info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        // No answer at all: the connection, the name lookup or the transfer failed. An HTTP error status
        // is an answer, and an aborted load (a download, a new navigation) is no failure.
        constexpr int Aborted = -3;
        const auto Domain = Info.errorDomain();
        if (Domain == QWebEngineLoadingInfo::ConnectionErrorDomain || Domain == QWebEngineLoadingInfo::DnsErrorDomain ||
            Domain == QWebEngineLoadingInfo::HttpErrorDomain ||
            (Domain == QWebEngineLoadingInfo::InternalErrorDomain && Info.errorCode() != Aborted))
            FFailedUrl = Info.url();
    }
    FLoading = false;
    if (std::exchange(FEndReported, false))
        return;
    // The engine gives no status for a successful load, and an error's only as far as it has reported it.
    ReportLoadEnd(Info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ? 200 : FLastHttpStatus);
}

void TPanePage::AskDocument()
{
    if (FAwaitedDocument.isEmpty() || ++FDocumentQuestions > MostDocumentQuestions) {
        // No document came of it after all: the load ends as the engine said.
        FDocumentTimer.stop();
        FAwaitedDocument.clear();
        FLoading = false;
        ReportLoadEnd(FLastHttpStatus);
        return;
    }
    // In a world of its own, so that nothing of the page's own scripts can answer for the document.
    runJavaScript(QStringLiteral("[location.href, document.readyState]"), QWebEngineScript::ApplicationWorld,
                  [Page = QPointer<TPanePage>(this), Awaited = FAwaitedDocument](const QVariant &Answer) {
                      const QStringList Document = Answer.toStringList();
                      if (!Page || Page->FAwaitedDocument != Awaited || Document.size() != 2 ||
                          Document.at(1) != QLatin1String("complete") ||
                          QUrl(Document.at(0)).adjusted(QUrl::RemoveFragment) != Awaited.adjusted(QUrl::RemoveFragment))
                          return;
                      Page->FDocumentTimer.stop();
                      Page->FAwaitedDocument.clear();
                      Page->FLoading = false;
                      // The document is in: its page answered, as a load the engine reports as succeeded.
                      Page->ReportLoadEnd(200);
                  });
}

void TPanePage::EndLoadForDownload()
{
    if (!FLoading)
        return;
    FLoading = false;
    FEndReported = true;
    // What the engine reports for such a load: it did not end in a page.
    ReportLoadEnd(FLastHttpStatus);
}

void TPanePage::ReportLoadEnd(int HttpStatus)
{
    if (FPane)
        FPane->DoLoadEnd(FHandle, HttpStatus);
}

void TPanePage::OnAuthenticationRequired(const QUrl &Url, QAuthenticator *Authenticator)
{
    AnswerCredentials(false, Url.port(Url.scheme() == QLatin1String("http") ? 80 : 443), Url.host(), Authenticator);
}

void TPanePage::OnProxyAuthenticationRequired(const QUrl &, QAuthenticator *Authenticator, const QString &ProxyHost)
{
    AnswerCredentials(true, 0, ProxyHost, Authenticator);
}

void TPanePage::AnswerCredentials(bool IsProxy, int Port, const QString &Host, QAuthenticator *Authenticator)
{
    const std::optional<TCredentials> Answer =
        FPane ? FPane->DoAuthCredentials({FHandle, IsProxy, Host, Port, Authenticator->realm()}) : std::nullopt;
    if (Answer) {
        Authenticator->setUser(Answer->Username);
        Authenticator->setPassword(Answer->Password);
    } else {
        // An untouched authenticator makes the engine retry with empty credentials; a null one declines.
        *Authenticator = QAuthenticator();
    }
}

void TPanePage::OnPrintRequested()
{
    if (FPane)
        emit FPane->printRequested(FHandle);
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

void TPanePage::OnRenderProcessTerminated(RenderProcessTerminationStatus Status, int)
{
    if (Status == NormalTerminationStatus)
        return;
    FCrashed = true;
    FRecoveryPause = RecoveryPause(FRecoveryPause, FLastRecovery.isValid() ? FLastRecovery.elapsed() : -1);
    // A hidden page that may rest is loaded again when it is shown, not in the background; one that keeps
    // running hidden (new mail, reminders) would otherwise stay silent until the user happens to show it.
    if (Shown() || FKeepsRunning)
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

void TPanePage::OnCertificateError(const QWebEngineCertificateError &Error)
{
    // The copy shares the engine's decision. Unanswered, the engine refuses too; refusing explicitly
    // keeps any later handler (or page) from overriding it.
    QWebEngineCertificateError Refused = Error;
    Refused.rejectCertificate();
}

bool TPanePage::Permitted(const QUrl &Origin, bool Notification, std::optional<TCustomChromium::TMediaAccess> Media)
{
    if (!IsTrustedPage(Origin, ServiceAddress::TrustedDomains()))
        return false;
    if (Notification)
        return true;
    return Media && FPane && FPane->DoMediaAccessRequest(Origin.host(), *Media);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
void TPanePage::OnPermissionRequested(QWebEnginePermission Request)
{
    using TMediaAccess = TCustomChromium::TMediaAccess;
    std::optional<TMediaAccess> Media;
    switch (Request.permissionType()) {
    case QWebEnginePermission::PermissionType::MediaVideoCapture:
        Media = TMediaAccess::Camera;
        break;
    case QWebEnginePermission::PermissionType::MediaAudioCapture:
        Media = TMediaAccess::Microphone;
        break;
    case QWebEnginePermission::PermissionType::MediaAudioVideoCapture:
        Media = TMediaAccess::CameraAndMicrophone;
        break;
    case QWebEnginePermission::PermissionType::DesktopVideoCapture:
        Media = TMediaAccess::Screen;
        break;
    case QWebEnginePermission::PermissionType::DesktopAudioVideoCapture:
        Media = TMediaAccess::ScreenWithAudio;
        break;
    default:
        break;
    }
    const bool Notification = Request.permissionType() == QWebEnginePermission::PermissionType::Notifications;
    if (Permitted(Request.origin(), Notification, Media))
        Request.grant();
    else
        Request.deny();
}
#else
void TPanePage::OnFeaturePermissionRequested(const QUrl &Origin, Feature What)
{
    using TMediaAccess = TCustomChromium::TMediaAccess;
    std::optional<TMediaAccess> Media;
    switch (What) {
    case MediaVideoCapture:
        Media = TMediaAccess::Camera;
        break;
    case MediaAudioCapture:
        Media = TMediaAccess::Microphone;
        break;
    case MediaAudioVideoCapture:
        Media = TMediaAccess::CameraAndMicrophone;
        break;
    case DesktopVideoCapture:
        Media = TMediaAccess::Screen;
        break;
    case DesktopAudioVideoCapture:
        Media = TMediaAccess::ScreenWithAudio;
        break;
    default:
        break;
    }
    setFeaturePermission(Origin, What,
                         Permitted(Origin, What == Notifications, Media) ? PermissionGrantedByUser
                                                                         : PermissionDeniedByUser);
}
#endif
