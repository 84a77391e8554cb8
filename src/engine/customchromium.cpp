#include "engine/customchromium.h"

#include <QVBoxLayout>

TCustomChromium::TCustomChromium(QWidget *parent) : QWidget(parent)
{
    // The browser window covers the pane entirely: the pane paints no background of its own.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void TCustomChromium::SetBrowserWindow(QWidget *Window, TCefWindowHandle Handle)
{
    FBrowserWindow = Window;
    FBrowserHandle = Handle;
    layout()->addWidget(Window);
    setFocusProxy(Window);
}

void TCustomChromium::DoLoadStart(const ICefBrowserRef &browser, const ICefFrameRef &frame)
{
    emit loadStarted(this, browser, frame);
}

void TCustomChromium::DoLoadEnd(const ICefBrowserRef &browser, const ICefFrameRef &frame, int httpStatusCode)
{
    emit loadEnded(this, browser, frame, httpStatusCode);
}

void TCustomChromium::DoTitleChange(const ICefBrowserRef &browser, const QString &title)
{
    emit titleChanged(this, browser, title);
}

bool TCustomChromium::DoAuthCredentials(const ICefBrowserRef &browser, bool isProxy, int Port, const QString &host,
                                        const QString &realm, const QString &scheme, QString &username,
                                        QString &password)
{
    bool Result = false;
    if (OnAuthCredentials)
        OnAuthCredentials(this, browser, isProxy, Port, host, realm, scheme, username, password, Result);
    return Result;
}

bool TCustomChromium::DoGetDownloadHandler(const ICefBrowserRef &browser, const QString &mimeType,
                                           const QString &fileName, qint64 contentLength,
                                           ICefDownloadHandlerRef &handler)
{
    bool Result = false;
    if (OnGetDownloadHandler)
        OnGetDownloadHandler(this, browser, mimeType, fileName, contentLength, handler, Result);
    return Result;
}

bool PaneEventConcerns(const TCustomChromium *Pane, const ICefBrowserRef &browser, const ICefFrameRef &frame)
{
    // Pop-up windows report through their opener's pane with handles of their own; sub-frames are not
    // the page.
    return browser && browser->GetWindowHandle() == Pane->BrowserHandle() && (!frame || frame->IsMain());
}

bool TCustomChromium::DoMediaAccessRequest(const QString &Site, TMediaAccess What)
{
    bool Result = false;
    if (OnMediaAccessRequest)
        OnMediaAccessRequest(this, Site, What, Result);
    return Result;
}

void TCustomChromium::DoOpenOutside(const QString &Address) { emit openOutsideRequested(this, Address); }

void TCustomChromium::DoCompose(const QString &Mailto) { emit composeRequested(this, Mailto); }
