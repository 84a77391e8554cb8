#include "engine/webengine/chromium.h"

#include "engine/webengine/panepage.h"

#include <QAuthenticator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

class TWebEngineFrame final : public ICefFrame
{
public:
    explicit TWebEngineFrame(QWebEnginePage *Page) : FPage(Page) {}
    bool IsMain() const override { return true; }
    QString GetUrl() const override
    {
        return FPage ? QString::fromUtf8(FPage->url().toEncoded()) : QString();
    }
    void LoadUrl(const QString &Url) override
    {
        if (FPage)
            FPage->load(QUrl(Url));
    }

private:
    QPointer<QWebEnginePage> FPage;
};

class TWebEngineBrowser final : public ICefBrowser
{
public:
    explicit TWebEngineBrowser(TPanePage *Page) : FPage(Page), FHandle(Page->Handle()) {}
    TCefWindowHandle GetWindowHandle() const override { return FHandle; }
    ICefFrameRef GetMainFrame() const override { return std::make_shared<TWebEngineFrame>(FPage); }
    void Reload() override
    {
        if (FPage)
            FPage->triggerAction(QWebEnginePage::Reload);
    }

private:
    QPointer<TPanePage> FPage;
    TCefWindowHandle FHandle;
};

ICefBrowserRef BrowserOf(TPanePage *Page)
{
    return std::make_shared<TWebEngineBrowser>(Page);
}

// Keeps a download's sink alive for as long as the engine works on the download.
class TDownloadLink final : public QObject
{
public:
    TDownloadLink(QWebEngineDownloadRequest *Request, ICefDownloadHandlerRef Handler)
        : QObject(Request), FHandler(std::move(Handler))
    {
        connect(Request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
                [this, Request] { FHandler->DataReceived(Request->receivedBytes()); });
        connect(Request, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, Request] {
            if (!Request->isFinished() || !FHandler)
                return;
            if (Request->state() == QWebEngineDownloadRequest::DownloadCompleted)
                FHandler->DownloadComplete();
            else if (Request->state() == QWebEngineDownloadRequest::DownloadCancelled)
                FHandler->DownloadFailed(QStringLiteral("cancelled"));
            else
                FHandler->DownloadFailed(Request->interruptReasonString());
            // The engine is done with the download: release the sink, and with it the file.
            FHandler.reset();
            Request->deleteLater();
        });
    }

private:
    ICefDownloadHandlerRef FHandler;
};

} // namespace

TChromium::TChromium(QWidget *Parent, QWebEngineProfile *Profile, std::function<TCefWindowHandle()> NewHandle)
    : TCustomChromium(Parent), FProfile(Profile), FNewHandle(std::move(NewHandle)), FView(new QWebEngineView(this))
{
    // On X11 the view's first drawing would make the toolkit re-create the window's native window: a
    // flicker, and a maximised state lost. A hidden texture-drawing child, present before the window is
    // first shown, prepares the window for the view from the start.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        (new QOpenGLWidget(this))->hide();

    auto *PanePage = new TPanePage(FProfile, FView, FNewHandle());
    FView->setPage(PanePage);
    Attach(PanePage);
    SetBrowserWindow(FView, PanePage->Handle());
    connect(FProfile, &QWebEngineProfile::downloadRequested, this, &TChromium::DownloadRequested);
}

QWebEnginePage *TChromium::Page() const
{
    return FView->page();
}

ICefBrowserRef TChromium::Browser() const
{
    return BrowserOf(static_cast<TPanePage *>(FView->page()));
}

void TChromium::Attach(TPanePage *Page)
{
    connect(Page, &QWebEnginePage::loadStarted, this, [this, Page] {
        auto browser = BrowserOf(Page);
        DoLoadStart(browser, browser->GetMainFrame());
    });
    connect(Page, &QWebEnginePage::loadFinished, this, [this, Page](bool) {
        auto browser = BrowserOf(Page);
        DoLoadEnd(browser, browser->GetMainFrame(), Page->LastHttpStatus());
    });
    connect(Page, &QWebEnginePage::titleChanged, this,
            [this, Page](const QString &Title) { DoTitleChange(BrowserOf(Page), Title); });
    connect(Page, &QWebEnginePage::authenticationRequired, this,
            [this, Page](const QUrl &Url, QAuthenticator *Authenticator) {
                QString Username, Password;
                const int Port = Url.port(Url.scheme() == QLatin1String("http") ? 80 : 443);
                if (DoAuthCredentials(BrowserOf(Page), false, Port, Url.host(), Authenticator->realm(), {},
                                      Username, Password)) {
                    Authenticator->setUser(Username);
                    Authenticator->setPassword(Password);
                } else {
                    // An untouched authenticator makes the engine retry with empty credentials;
                    // a null one declines the challenge.
                    *Authenticator = QAuthenticator();
                }
            });
    connect(Page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this, Page](const QUrl &, QAuthenticator *Authenticator, const QString &ProxyHost) {
                QString Username, Password;
                if (DoAuthCredentials(BrowserOf(Page), true, 0, ProxyHost, Authenticator->realm(), {}, Username,
                                      Password)) {
                    Authenticator->setUser(Username);
                    Authenticator->setPassword(Password);
                } else {
                    *Authenticator = QAuthenticator();
                }
            });
    Page->OnCreateWindow = [this](QWebEnginePage::WebWindowType) { return OpenPopup(); };
}

QWebEnginePage *TChromium::OpenPopup()
{
    auto *Popup = new QWebEngineView(this);
    Popup->setWindowFlag(Qt::Window);
    Popup->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program, pop-ups or not.
    Popup->setAttribute(Qt::WA_QuitOnClose, false);
    Popup->resize(800, 600);
    auto *PopupPage = new TPanePage(FProfile, Popup, FNewHandle());
    Popup->setPage(PopupPage);
    Attach(PopupPage);
    connect(PopupPage, &QWebEnginePage::windowCloseRequested, Popup, &QWidget::close);
    connect(PopupPage, &QWebEnginePage::titleChanged, Popup, &QWidget::setWindowTitle);
    connect(PopupPage, &QWebEnginePage::geometryChangeRequested, Popup, [Popup](const QRect &Geometry) {
        if (Geometry.isValid())
            Popup->resize(Geometry.size());
    });
    Popup->show();
    return PopupPage;
}

void TChromium::DownloadRequested(QWebEngineDownloadRequest *Request)
{
    auto *RequestPage = qobject_cast<TPanePage *>(Request->page());
    // The pane's own page and its pop-ups' pages all live in views that are children of the pane.
    if (!RequestPage || !RequestPage->parent() || RequestPage->parent()->parent() != this)
        return;

    ICefDownloadHandlerRef Handler;
    const bool Result = DoGetDownloadHandler(BrowserOf(RequestPage), Request->mimeType(),
                                             Request->suggestedFileName(), Request->totalBytes(), Handler);
    if (!Result || !Handler) {
        Request->cancel();
        return;
    }
    const QFileInfo Target(Handler->FileName());
    Request->setDownloadDirectory(Target.absolutePath());
    Request->setDownloadFileName(Target.fileName());
    new TDownloadLink(Request, std::move(Handler));
    Request->accept();
}
