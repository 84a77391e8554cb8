// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/customchromium.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif
#include <optional>

class QAuthenticator;
class QWebEngineCertificateError;
class QWebEngineLoadingInfo;

// What a page needs of the view that owns it beyond the pane's reports: a window for a pop-up. The engine
// asks for the pop-up's page at once, so this is a call, not a signal.
class IPopupOpener
{
public:
    // Opens a pop-up window for one of the pane's pages; returns its page, or null to refuse it.
    virtual QWebEnginePage *OpenPopup() = 0;

protected:
    ~IPopupOpener() = default;
};

// A page of a pane's browser or of one of its pop-up windows. Everything the page reacts to is handled
// here, one named handler per concern; what the window must hear of is reported through the pane that
// owns the page, with the browser window handle the page was given.
class TPanePage final : public QWebEnginePage
{
    Q_OBJECT

public:
    // Popups opens the pop-up windows of the page; it is Pane itself, or lives as long.
    TPanePage(TCustomChromium *Pane, IPopupOpener &Popups, QWebEngineProfile *Profile, QObject *Parent,
              TCefWindowHandle Handle);

    // The pane the page reports to: the one whose browser or pop-up shows it.
    TCustomChromium *Pane() const { return FPane; }
    TCefWindowHandle Handle() const { return FHandle; }
    // The page's current address as one complete string, as the window reads it.
    QString Address() const { return QString::fromUtf8(url().toEncoded()); }
    // For a pop-up's page: its window is shown only once its first page is known to be the provider's.
    void AwaitFirstPage() { FAwaitingFirstPage = true; }
    // A download the page asked for has begun: a navigation that turned into it ends here. Its load end is
    // reported now, so that the window hears of it before the download's own events, whichever order the
    // engine reports them in (Qt 6.8 may report the load's end after the download has begun).
    void EndLoadForDownload();

    // The program's own load of Url. A redirect waiting to be loaded afresh (KeepAgentOnRedirect) is given
    // up: it must not replace what the program asked for after it (a compose view after the sign-in's return).
    void Open(const QUrl &Url);
    // Loads the page again when its last main-frame load got no answer; returns whether it did.
    bool ReloadIfFailed();
    // Whether the page keeps running while hidden (Mail and Calendar: see MayRest). Such a page whose
    // renderer ended comes back in the background too, as a shown page does; any other waits to be shown.
    void SetKeepsRunning(bool KeepsRunning) { FKeepsRunning = KeepsRunning; }

    // How long a page whose renderer ended abnormally waits before it is loaded again, in ms: at once the
    // first time, then 1 s, 2 s, 4 s ... up to a minute while it keeps crashing, that is while each crash
    // comes before the page has run for a minute since the last recovery.
    static int RecoveryPause(int PreviousPause, qint64 SinceLastRecovery);

signals:
    // The pop-up's first page is the provider's: its window may show.
    void firstPageAccepted();
    // The pop-up's first page is not the provider's: its window is to close without ever showing.
    void firstPageRefused();

protected:
    // A page's window.open() or target=_blank link: a pop-up window of the pane.
    QWebEnginePage *createWindow(WebWindowType Type) override;
    // Only the provider's pages are shown: any other top-level page goes to the user's browser, a
    // mailto: address to the mail application. Frames inside the provider's pages are the pages' business.
    bool acceptNavigationRequest(const QUrl &Url, NavigationType Type, bool IsMainFrame) override;
    // A crashed page waits for its view to be shown.
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    // The page's console goes to the logging category postvane.page.console (pageconsole.cpp), off unless
    // the user turns it on: the terminal the program was started from stays quiet.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel Level, const QString &Message, int Line,
                                  const QString &Source) override;

private:
    // A main-frame load starts or ends: reported through the pane with the load's HTTP status, except for
    // a load of a page that is not shown (see acceptNavigationRequest), which the window never hears of.
    void OnLoadingChanged(const QWebEngineLoadingInfo &Info);
    void ReportLoadEnd(int HttpStatus);
    void OnTitleChanged(const QString &Title);
    void OnAuthenticationRequired(const QUrl &Url, QAuthenticator *Authenticator);
    void OnProxyAuthenticationRequired(const QUrl &Url, QAuthenticator *Authenticator, const QString &ProxyHost);
    // Asks the pane's credentials callback, and fills in or declines the engine's authenticator.
    void AnswerCredentials(bool IsProxy, int Port, const QString &Host, QAuthenticator *Authenticator);
    // A renderer that crashed or was killed leaves an empty page: the page is loaded again, at once or
    // after a pause (RecoveryPause), when it is shown or keeps running while hidden.
    void OnRenderProcessTerminated(RenderProcessTerminationStatus Status, int ExitCode);
    // window.print() of the page: the window is asked to print it.
    void OnPrintRequested();
    void Recover();
    bool Shown() const;
    // A main-frame redirect between the sign-in host and another host would keep the user agent of the
    // host it left (see TSignInUserAgent): the page loads the new address afresh instead. Returns whether
    // to follow Url.
    bool KeepAgentOnRedirect(const QUrl &Url, NavigationType Type);
    // A certificate the engine does not trust: refused, whatever the page would like.
    void OnCertificateError(const QWebEngineCertificateError &Error);
    // What a site may use: notifications for the provider's pages; camera, microphone and screen as the
    // user answers; nothing else, and nothing at all for other sites. Media is null for anything that is
    // neither a notification nor a device.
    bool Permitted(const QUrl &Origin, bool Notification, std::optional<TCustomChromium::TMediaAccess> Media);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void OnPermissionRequested(QWebEnginePermission Request);
#else
    void OnFeaturePermissionRequested(const QUrl &Origin, Feature What);
#endif

    QPointer<TCustomChromium> FPane;
    IPopupOpener &FPopups;
    TCefWindowHandle FHandle;
    int FLastHttpStatus = 0;      // the current main-frame load's HTTP error status; 0 while none is known
    QList<QUrl> FUnreportedLoads; // loads started for pages that are not shown, whose ends go unreported
    QUrl FFailedUrl;              // the last main-frame load's address when it got no answer; empty otherwise
    bool FCrashed = false;        // the renderer ended abnormally and the page has not been loaded again yet
    bool FKeepsRunning = false;   // comes back after a crash while hidden (SetKeepsRunning)
    int FRecoveryPause = 0;       // ms
    bool FLoading = false;        // between a reported load start and its reported end
    bool FEndReported = false;    // the current load's end went out early; the engine's own end is dropped
    QElapsedTimer FLastRecovery;  // since the page last came back by itself after its renderer ended
    QTimer FRecoveryTimer;
    // A load the engine reported as failed with no error while its page went on loading (OnLoadingChanged):
    // its document is asked every DocumentPollMs whether it is in, MostDocumentQuestions times at most.
    static constexpr int DocumentPollMs = 100;
    static constexpr int MostDocumentQuestions = 300;
    void AskDocument();
    QUrl FAwaitedDocument;
    int FDocumentQuestions = 0;
    QTimer FDocumentTimer;
    QUrl FNavigationUrl;             // the address of the main frame's last navigation step
    QUrl FRestartUrl;                // a redirect's address being loaded afresh
    int FRestarts = 0;               // redirects loaded afresh in the current chain
    bool FAwaitingFirstPage = false; // a pop-up's page whose first page is not decided yet
};
