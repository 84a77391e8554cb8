#pragma once

#include "engine/cefinterfaces.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QPrinter;

// A browser pane: a control of the window that hosts one browser of the engine in a child window of its
// own, filling the pane. The window binds its handlers to the On... events; the engine side raises them
// through the Do... functions. Pop-up windows opened by the pane's pages report to the same handlers, with
// browser window handles of their own.
class TCustomChromium : public QWidget
{
    Q_OBJECT

public:
    using TOnLoadStart = std::function<void(TCustomChromium *Sender, const ICefBrowserRef &browser,
                                            const ICefFrameRef &frame)>;
    using TOnLoadEnd = std::function<void(TCustomChromium *Sender, const ICefBrowserRef &browser,
                                          const ICefFrameRef &frame, int httpStatusCode, bool &Result)>;
    using TOnTitleChange = std::function<void(TCustomChromium *Sender, const ICefBrowserRef &browser,
                                              const QString &title, bool &Result)>;
    using TOnAuthCredentials = std::function<void(
        TCustomChromium *Sender, const ICefBrowserRef &browser, bool isProxy, int Port, const QString &host,
        const QString &realm, const QString &scheme, QString &username, QString &password, bool &Result)>;
    using TOnGetDownloadHandler = std::function<void(
        TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &mimeType, const QString &fileName,
        qint64 contentLength, ICefDownloadHandlerRef &handler, bool &Result)>;

    TOnLoadStart OnLoadStart;
    TOnLoadEnd OnLoadEnd;
    TOnTitleChange OnTitleChange;
    TOnAuthCredentials OnAuthCredentials;
    TOnGetDownloadHandler OnGetDownloadHandler;

    explicit TCustomChromium(QWidget *parent);

    // The pane's own browser, a fresh object on every call.
    virtual ICefBrowserRef Browser() const = 0;
    // The window handle of the pane's own browser, taken when the browser was created.
    TCefWindowHandle BrowserHandle() const { return FBrowserHandle; }
    // The pane's own visibility as a control; hiding keeps the browser and its page.
    bool Visible() const { return !isHidden(); }

    // The engine side: raise an event with the Result the handler is entered with (false); the results
    // that go back to the engine are returned.
    void DoLoadStart(const ICefBrowserRef &browser, const ICefFrameRef &frame);
    void DoLoadEnd(const ICefBrowserRef &browser, const ICefFrameRef &frame, int httpStatusCode);
    void DoTitleChange(const ICefBrowserRef &browser, const QString &title);
    bool DoAuthCredentials(const ICefBrowserRef &browser, bool isProxy, int Port, const QString &host,
                           const QString &realm, const QString &scheme, QString &username, QString &password);
    bool DoGetDownloadHandler(const ICefBrowserRef &browser, const QString &mimeType, const QString &fileName,
                              qint64 contentLength, ICefDownloadHandlerRef &handler);

    // What the window offers on the page a pane shows.
    // Looks for Text in the page from the current match on, backwards when Backward; FindResult follows.
    // An empty Text ends the search and clears its marks.
    virtual void Find(const QString &Text, bool Backward) = 0;
    // The page's zoom, 1.0 for 100 %; it stays when the pane goes to another page.
    virtual qreal ZoomFactor() const = 0;
    virtual void SetZoomFactor(qreal Factor) = 0;
    // Prints the page of the browser whose window handle is Browser (the pane's own or one of its pop-ups')
    // on Printer, which must live until PrintFinished.
    virtual void Print(QPrinter *Printer, TCefWindowHandle Browser) = 0;
    // Loads the page again when the pane's last main-frame load got no answer (no network, the server out
    // of reach); returns whether it did.
    virtual bool ReloadIfFailed() = 0;

signals:
    // The search's current match (1-based; 0 when there is none) and the number of matches.
    void FindResult(int Active, int Total);
    // A page asked to be printed (window.print()); Browser is the window handle of its browser.
    void PrintRequested(TCefWindowHandle Browser);
    void PrintFinished(bool Ok);
    // Ctrl and the mouse wheel over the page: +1 to zoom in, -1 to zoom out. The engine's own wheel zoom
    // is left out, so that the window's steps apply.
    void WheelZoom(int Direction);

protected:
    // Makes Window the browser's window: placed at the pane's top-left corner with the pane's size, resized
    // with it, and the receiver of the pane's keyboard focus.
    void SetBrowserWindow(QWidget *Window, TCefWindowHandle Handle);

private:
    QPointer<QWidget> FBrowserWindow;
    TCefWindowHandle FBrowserHandle = 0;
};
