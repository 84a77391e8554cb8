#include "engine/webengine/chromium.h"

#include "engine/webengine/panepage.h"
#include "engine/webengine/wheelzoom.h"

#include <QAuthenticator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QOpenGLWidget>
#include <QPointer>
#include <QPrinter>
#include <QQuickWindow>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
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

// Why a download ended without all of its bytes, for the status bar.
QString FailureReason(const QWebEngineDownloadRequest *Request)
{
    if (Request->state() == QWebEngineDownloadRequest::DownloadCancelled)
        return QStringLiteral("cancelled");
    const int Reason = Request->interruptReason();
    // The engine knows more reasons than the toolkit names; for those the toolkit's text is wrong.
    if (QMetaEnum::fromType<QWebEngineDownloadRequest::DownloadInterruptReason>().valueToKey(Reason))
        return Request->interruptReasonString();
    // A reason the engine has and the toolkit does not name: fewer bytes came than were announced.
    constexpr int ServerContentLengthMismatch = 38;
    if (Reason == ServerContentLengthMismatch)
        return QStringLiteral("the server ended the transfer early");
    return QStringLiteral("interrupted (reason %1)").arg(Reason);
}

// Keeps a download's sink for as long as the engine works on the download, and tells it what the engine
// reports. A download that broke off is resumed by the engine under a fresh request with the same id; the
// link follows it there, so that the user is asked once and the sink sees one download from start to end.
class TDownloadLink final : public QObject
{
public:
    TDownloadLink(QObject *Parent, QWebEngineDownloadRequest *Request, ICefDownloadHandlerRef Handler,
                  const QString &Path)
        : QObject(Parent), FId(Request->id()), FHandler(std::move(Handler)), FPath(Path)
    {
        Attach(Request);
    }

    // Takes over Request if it resumes this link's download.
    bool Resume(QWebEngineDownloadRequest *Request)
    {
        if (!FHandler || Request->id() != FId || Request == FRequest)
            return false;
        if (FRequest)
            disconnect(FRequest, nullptr, this, nullptr);
        Attach(Request);
        return true;
    }

private:
    void Attach(QWebEngineDownloadRequest *Request)
    {
        FRequest = Request;
        connect(Request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this] {
            if (FRequest->state() == QWebEngineDownloadRequest::DownloadInProgress)
                FHandler->DataReceived(FRequest->receivedBytes());
        });
        connect(Request, &QWebEngineDownloadRequest::stateChanged, this, &TDownloadLink::StateChanged);
        const QFileInfo Target(FPath);
        Request->setDownloadDirectory(Target.absolutePath());
        Request->setDownloadFileName(Target.fileName());
        Request->accept();
    }

    void StateChanged(QWebEngineDownloadRequest::DownloadState State)
    {
        QWebEngineDownloadRequest *Request = FRequest;
        if (State == QWebEngineDownloadRequest::DownloadCompleted) {
            End();
            FHandler->DownloadComplete();
        } else if (State == QWebEngineDownloadRequest::DownloadCancelled ||
                   State == QWebEngineDownloadRequest::DownloadInterrupted) {
            End();
            FHandler->DownloadFailed(FailureReason(Request));
            // An interrupted download is not finished for the engine until it is cancelled: it would keep
            // its partial file for a resume that never comes.
            if (State == QWebEngineDownloadRequest::DownloadInterrupted)
                Request->cancel();
        } else {
            return;
        }
        // The engine is done with the download: release the sink, and with it its file.
        FHandler.reset();
        Request->deleteLater();
        deleteLater();
    }

    // Hears nothing more of the request, whose winding down (cancelling above included) reports again.
    void End() { disconnect(FRequest, nullptr, this, nullptr); }

    quint32 FId;
    QPointer<QWebEngineDownloadRequest> FRequest;
    ICefDownloadHandlerRef FHandler;
    QString FPath;
};

} // namespace

TChromium::TChromium(QWidget *Parent, QWebEngineProfile *Profile, std::function<TCefWindowHandle()> NewHandle)
    : TCustomChromium(Parent), FProfile(Profile), FNewHandle(std::move(NewHandle)), FView(new QWebEngineView(this))
{
    // When the views draw through OpenGL, a view's first drawing on X11 would make the toolkit re-create
    // the window's native window: a flicker, and a maximised state lost. A hidden texture-drawing child,
    // present before the window is first shown, prepares the window for the views from the start. With the
    // software renderer (see TWebEngine::PrepareProcess) nothing of the kind happens.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
        (new QOpenGLWidget(this))->hide();

    auto *PanePage = new TPanePage(FProfile, FView, FNewHandle());
    FView->setPage(PanePage);
    Attach(PanePage);
    SetBrowserWindow(FView, PanePage->Handle());
    connect(FProfile, &QWebEngineProfile::downloadRequested, this, &TChromium::DownloadRequested);
    new TWheelZoom(FView, [this](int Direction) { emit WheelZoom(Direction); });
    // The engine's final count for a search (the answer to findText's own callback may come before it).
    connect(PanePage, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult &Result) {
        if (FFinding)
            emit FindResult(Result.activeMatch(), Result.numberOfMatches());
    });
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
    connect(Page, &QWebEnginePage::loadFinished, this, [this, Page](bool Ok) {
        auto browser = BrowserOf(Page);
        // The engine gives no status for a successful load, and an error's only as far as it has reported it.
        DoLoadEnd(browser, browser->GetMainFrame(), Ok ? 200 : Page->LastHttpStatus());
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
    connect(Page, &QWebEnginePage::printRequested, this, [this, Page] { emit PrintRequested(Page->Handle()); });
}

void TChromium::Find(const QString &Text, bool Backward)
{
    FFinding = !Text.isEmpty();
    FView->page()->findText(Text, Backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

qreal TChromium::ZoomFactor() const
{
    return FView->page()->zoomFactor();
}

void TChromium::SetZoomFactor(qreal Factor)
{
    FView->page()->setZoomFactor(Factor);
}

QWebEngineView *TChromium::ViewOf(TCefWindowHandle Browser) const
{
    for (QObject *Child : children())
        if (auto *View = qobject_cast<QWebEngineView *>(Child))
            if (auto *ViewPage = qobject_cast<TPanePage *>(View->page()); ViewPage && ViewPage->Handle() == Browser)
                return View;
    return nullptr;
}

void TChromium::Print(QPrinter *Printer, TCefWindowHandle Browser)
{
    QWebEngineView *View = ViewOf(Browser);
    if (!View) {
        // The pop-up closed in the meantime.
        emit PrintFinished(false);
        return;
    }
    // Printed into a PDF file, the page keeps its text: the engine writes the file itself. On a printer
    // the pages go as pictures.
    if (Printer->outputFormat() == QPrinter::PdfFormat && !Printer->outputFileName().isEmpty()) {
        connect(View->page(), &QWebEnginePage::pdfPrintingFinished, this,
                [this](const QString &, bool Ok) { emit PrintFinished(Ok); }, Qt::SingleShotConnection);
        View->page()->printToPdf(Printer->outputFileName(), Printer->pageLayout(), Printer->pageRanges());
        return;
    }
    // One answer per print, from the view that printed.
    connect(View, &QWebEngineView::printFinished, this, &TChromium::PrintFinished, Qt::SingleShotConnection);
    View->print(Printer);
}

bool TChromium::ReloadIfFailed()
{
    return static_cast<TPanePage *>(FView->page())->ReloadIfFailed();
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
    for (QObject *Child : children())
        if (auto *Link = dynamic_cast<TDownloadLink *>(Child); Link && Link->Resume(Request))
            return;

    auto *RequestPage = qobject_cast<TPanePage *>(Request->page());
    // The pane's own page and its pop-ups' pages all live in views that are children of the pane.
    if (!RequestPage || !RequestPage->parent() || RequestPage->parent()->parent() != this)
        return;

    ICefDownloadHandlerRef Handler;
    const bool Result = DoGetDownloadHandler(BrowserOf(RequestPage), Request->mimeType(),
                                             Request->suggestedFileName(), Request->totalBytes(), Handler);
    const QString Path = Result && Handler ? Handler->Start() : QString();
    if (Path.isEmpty()) {
        Request->cancel();
        return;
    }
    new TDownloadLink(this, Request, std::move(Handler), Path);
}
