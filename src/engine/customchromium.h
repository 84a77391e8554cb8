#pragma once

#include "engine/cefinterfaces.h"
#include "engine/restpolicy.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>

class QPrinter;

// A browser pane: a control of the window that hosts one browser of the engine in a child window of its
// own, filling the pane. The pane reports what its pages do as signals (load start, load end, title), which
// the window connects to its handlers; where the engine waits for an answer (credentials, a download's
// sink) the window sets the On... callback instead. Pop-up windows opened by the pane's pages report
// through the same pane, with browser window handles of their own.
class TCustomChromium : public QWidget
{
    Q_OBJECT

public:
    using TOnAuthCredentials = std::function<void(
        TCustomChromium *Sender, const ICefBrowserRef &browser, bool isProxy, int Port, const QString &host,
        const QString &realm, const QString &scheme, QString &username, QString &password, bool &Result)>;
    using TOnGetDownloadHandler = std::function<void(
        TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &mimeType, const QString &fileName,
        qint64 contentLength, ICefDownloadHandlerRef &handler, bool &Result)>;

    // Answers a credentials request: Result true with username and password to send them, false to decline.
    TOnAuthCredentials OnAuthCredentials;
    // Answers a download: Result true with a sink to accept it, false to let the engine drop it.
    TOnGetDownloadHandler OnGetDownloadHandler;

    // What a page of the provider may use of the user's devices.
    enum class TMediaAccess { Camera, Microphone, CameraAndMicrophone, Screen, ScreenWithAudio };
    using TOnMediaAccessRequest =
        std::function<void(TCustomChromium *Sender, const QString &Site, TMediaAccess What, bool &Result)>;
    // Answers a page's request for camera, microphone or screen: Result true to allow it. Unset: refused.
    TOnMediaAccessRequest OnMediaAccessRequest;

    explicit TCustomChromium(QWidget *parent);

    // The pane's own browser, a fresh object on every call.
    virtual ICefBrowserRef Browser() const = 0;
    // The window handle of the pane's own browser, taken when the browser was created.
    TCefWindowHandle BrowserHandle() const { return FBrowserHandle; }
    // The pane's own visibility as a control; hiding keeps the browser and its page.
    bool Visible() const { return !isHidden(); }

    // The engine side: report an event, or ask for an answer (false when no callback is set).
    void DoLoadStart(const ICefBrowserRef &browser, const ICefFrameRef &frame);
    void DoLoadEnd(const ICefBrowserRef &browser, const ICefFrameRef &frame, int httpStatusCode);
    void DoTitleChange(const ICefBrowserRef &browser, const QString &title);
    bool DoAuthCredentials(const ICefBrowserRef &browser, bool isProxy, int Port, const QString &host,
                           const QString &realm, const QString &scheme, QString &username, QString &password);
    bool DoGetDownloadHandler(const ICefBrowserRef &browser, const QString &mimeType, const QString &fileName,
                              qint64 contentLength, ICefDownloadHandlerRef &handler);
    bool DoMediaAccessRequest(const QString &Site, TMediaAccess What);
    void DoOpenOutside(const QString &Address);
    void DoCompose(const QString &Mailto);

    // What the window offers on the page a pane shows.
    // Looks for Text in the page from the current match on, backwards when Backward; findResult follows.
    // An empty Text ends the search and clears its marks.
    virtual void Find(const QString &Text, bool Backward) = 0;
    // The page's zoom, 1.0 for 100 %; it stays when the pane goes to another page.
    virtual qreal ZoomFactor() const = 0;
    virtual void SetZoomFactor(qreal Factor) = 0;
    // Prints the page of the browser whose window handle is Browser (the pane's own or one of its pop-ups')
    // on Printer, which must live until printFinished.
    virtual void Print(QPrinter *Printer, TCefWindowHandle Browser) = 0;
    // Loads the page again when the pane's last main-frame load got no answer (no network, the server out
    // of reach); returns whether it did.
    virtual bool ReloadIfFailed() = 0;
    // While the pane is hidden, its page rests as RestingState decides for a page of Application with the
    // rest delay Delay (zero: never); shown again, it is active, and a discarded page loads its address
    // afresh. Until this is called the page never rests.
    virtual void SetRest(TPageApplication Application, std::chrono::milliseconds Delay)
    {
        Q_UNUSED(Application)
        Q_UNUSED(Delay)
    }

signals:
    // A page of the pane (its own browser's or a pop-up's) started loading. frame is null where the
    // engine does not say which frame.
    void loadStarted(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame);
    // A page of the pane finished loading; httpStatusCode is 200 for success, the HTTP error status where
    // one is known, 0 otherwise.
    void loadEnded(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                   int httpStatusCode);
    // A page of the pane has a new title.
    void titleChanged(TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &title);
    // A page of the pane was to show Address, a web page that is not the provider's: the pane did not
    // load it, and it is for the user's browser.
    void openOutsideRequested(TCustomChromium *Sender, const QString &Address);
    // A page of the pane followed a mailto: link (Mailto, the whole address): the pane did not load it.
    void composeRequested(TCustomChromium *Sender, const QString &Mailto);
    // The search's current match (1-based; 0 when there is none) and the number of matches.
    void findResult(int Active, int Total);
    // A page asked to be printed (window.print()); Browser is the window handle of its browser.
    void printRequested(TCefWindowHandle Browser);
    void printFinished(bool Ok);
    // Ctrl and the mouse wheel over the page: +1 to zoom in, -1 to zoom out. The engine's own wheel zoom
    // is left out, so that the window's steps apply.
    void wheelZoom(int Direction);

protected:
    // Makes Window the browser's window: placed at the pane's top-left corner with the pane's size, resized
    // with it, and the receiver of the pane's keyboard focus.
    void SetBrowserWindow(QWidget *Window, TCefWindowHandle Handle);

private:
    QPointer<QWidget> FBrowserWindow;
    TCefWindowHandle FBrowserHandle = 0;
};

// Whether a load event concerns Pane's page itself: its own browser (not a pop-up's), and the main frame
// (or no frame given).
bool PaneEventConcerns(const TCustomChromium *Pane, const ICefBrowserRef &browser, const ICefFrameRef &frame);
