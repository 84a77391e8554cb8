#pragma once

#include "engine/cefinterfaces.h"

#include <QPointer>
#include <QWidget>
#include <functional>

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

protected:
    // Makes Window the browser's window: placed at the pane's top-left corner with the pane's size, resized
    // with it, and the receiver of the pane's keyboard focus.
    void SetBrowserWindow(QWidget *Window, TCefWindowHandle Handle);

private:
    QPointer<QWidget> FBrowserWindow;
    TCefWindowHandle FBrowserHandle = 0;
};
