#pragma once

#include "engine/cefinterfaces.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>

class QAuthenticator;
class QWebEngineLoadingInfo;
class TChromium;

// A page of a pane's browser or of one of its pop-up windows. Everything the page reacts to is handled
// here, one named handler per concern; what the window must hear of is reported through the pane that
// owns the page, with the browser window handle the page was given.
class TPanePage final : public QWebEnginePage
{
    Q_OBJECT

public:
    TPanePage(TChromium *Pane, QWebEngineProfile *Profile, QObject *Parent, TCefWindowHandle Handle);

    // The pane the page reports to: the one whose browser or pop-up shows it.
    TChromium *Pane() const { return FPane; }
    TCefWindowHandle Handle() const { return FHandle; }
    // A fresh browser object for the page, as the window's handlers receive it.
    ICefBrowserRef Browser();

protected:
    // A page's window.open() or target=_blank link: a pop-up window of the pane.
    QWebEnginePage *createWindow(WebWindowType Type) override;

private:
    void OnLoadStarted();
    void OnLoadFinished(bool Ok);
    void OnTitleChanged(const QString &Title);
    // Keeps the HTTP status of the current main-frame load, which the load end reports.
    void OnLoadingChanged(const QWebEngineLoadingInfo &Info);
    void OnAuthenticationRequired(const QUrl &Url, QAuthenticator *Authenticator);
    void OnProxyAuthenticationRequired(const QUrl &Url, QAuthenticator *Authenticator, const QString &ProxyHost);
    // Asks the pane's credentials callback, and fills in or declines the engine's authenticator.
    void AnswerCredentials(bool IsProxy, int Port, const QString &Host, QAuthenticator *Authenticator);
    // A renderer that crashed or was killed leaves an empty page.
    void OnRenderProcessTerminated(RenderProcessTerminationStatus Status, int ExitCode);

    QPointer<TChromium> FPane;
    TCefWindowHandle FHandle;
    int FLastHttpStatus = 0;      // the current main-frame load's HTTP error status; 0 while none is known
    QElapsedTimer FLastRecovery; // since the page last came back by itself after its renderer ended
};
