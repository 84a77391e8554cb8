#include "engine/webengine/chromium.h"

#include "engine/webengine/downloadlink.h"
#include "engine/webengine/panepage.h"
#include "widgets/caption.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QQuickWindow>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>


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

    auto *PanePage = new TPanePage(this, FProfile, FView, FNewHandle());
    FView->setPage(PanePage);
    SetBrowserWindow(FView, PanePage->Handle());
}

TChromium::~TChromium()
{
    for (const QPointer<QWebEngineView> &Popup : FPopups)
        delete Popup.data();
}

QWebEnginePage *TChromium::Page() const
{
    return FView->page();
}

ICefBrowserRef TChromium::Browser() const
{
    return static_cast<TPanePage *>(FView->page())->Browser();
}

QWebEnginePage *TChromium::OpenPopup()
{
    auto *Popup = new QWebEngineView;
    Popup->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program, pop-ups or not.
    Popup->setAttribute(Qt::WA_QuitOnClose, false);
    Popup->resize(800, 600);
    auto *PopupPage = new TPanePage(this, FProfile, Popup, FNewHandle());
    Popup->setPage(PopupPage);
    // The window shows once its first page is known to be the provider's; otherwise it goes unseen.
    PopupPage->AwaitFirstPage();
    connect(PopupPage, &TPanePage::firstPageAccepted, Popup, &QWidget::show);
    connect(PopupPage, &TPanePage::firstPageRefused, Popup, &QObject::deleteLater);
    connect(PopupPage, &QWebEnginePage::windowCloseRequested, Popup, &QWidget::close);
    connect(PopupPage, &QWebEnginePage::titleChanged, Popup,
            [Popup](const QString &Title) { SetCaption(Popup, Title); });
    connect(PopupPage, &QWebEnginePage::geometryChangeRequested, Popup, [Popup](const QRect &Geometry) {
        if (Geometry.isValid())
            Popup->resize(Geometry.size());
    });
    FPopups.erase(std::remove_if(FPopups.begin(), FPopups.end(),
                                 [](const QPointer<QWebEngineView> &Open) { return Open.isNull(); }),
                  FPopups.end());
    FPopups.emplace_back(Popup);
    return PopupPage;
}

bool TChromium::ResumeDownload(QWebEngineDownloadRequest *Request)
{
    for (QObject *Child : children())
        if (auto *Link = dynamic_cast<TDownloadLink *>(Child); Link && Link->Resume(Request))
            return true;
    return false;
}

void TChromium::DownloadRequested(TPanePage *RequestPage, QWebEngineDownloadRequest *Request)
{
    ICefDownloadHandlerRef Handler;
    const bool Result = DoGetDownloadHandler(RequestPage->Browser(), Request->mimeType(),
                                             Request->suggestedFileName(), Request->totalBytes(), Handler);
    const QString Path = Result && Handler ? Handler->Start() : QString();
    if (Path.isEmpty()) {
        Request->cancel();
        return;
    }
    new TDownloadLink(this, Request, std::move(Handler), Path);
}
