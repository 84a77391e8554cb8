#pragma once

#include "engine/cefinterfaces.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// A page of a pane's browser or of one of its pop-up windows, with the browser window handle it reports.
class TPanePage final : public QWebEnginePage
{
    Q_OBJECT

public:
    TPanePage(QWebEngineProfile *Profile, QObject *Parent, TCefWindowHandle Handle);

    TCefWindowHandle Handle() const { return FHandle; }
    // The HTTP error status of the current main-frame load, once the engine has reported one; 0 otherwise.
    int LastHttpStatus() const { return FLastHttpStatus; }

    // Loads the page again when its last main-frame load got no answer; returns whether it did.
    bool ReloadIfFailed();

    // How long a page whose renderer ended abnormally waits before it is loaded again, in ms: at once the
    // first time, then 1 s, 2 s, 4 s ... up to a minute while it keeps crashing, that is while each crash
    // comes before the page has run for a minute since the last recovery.
    static int RecoveryPause(int PreviousPause, qint64 SinceLastRecovery);

    // Opens a pop-up window for a page's window.open() or target=_blank link; returns its page.
    std::function<QWebEnginePage *(WebWindowType)> OnCreateWindow;

protected:
    QWebEnginePage *createWindow(WebWindowType Type) override;
    bool acceptNavigationRequest(const QUrl &Url, NavigationType Type, bool IsMainFrame) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void RenderProcessTerminated(RenderProcessTerminationStatus Status);
    // Loads a crashed page again.
    void Recover();
    void NoteLoadOutcome(const QWebEngineLoadingInfo &Info);
    bool Shown() const;
    // A main-frame redirect between the sign-in host and another host would keep the user agent of the
    // host it left: the page loads the new address afresh instead. Returns whether to follow Url.
    bool KeepAgentOnRedirect(const QUrl &Url, NavigationType Type);

    TCefWindowHandle FHandle;
    int FLastHttpStatus = 0;
    QUrl FNavigationUrl; // the address of the main frame's last navigation step
    QUrl FRestartUrl;    // a redirect's address being loaded afresh
    int FRestarts = 0;   // redirects loaded afresh in the current chain
    // The address of the last main-frame load when it got no answer; empty otherwise.
    QUrl FFailedUrl;
    // The renderer ended abnormally and the page has not been loaded again yet.
    bool FCrashed = false;
    int FRecoveryPause = 0;
    QElapsedTimer FLastRecovery;
    QTimer FRecoveryTimer;
};
