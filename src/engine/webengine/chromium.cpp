// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/chromium.h"

#include "engine/webengine/downloadlink.h"
#include "engine/webengine/panerest.h"
#include "engine/webengine/wheelzoom.h"
#include "widgets/caption.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QPrinter>
#include <QQuickWindow>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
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

    auto *PanePage = new TPanePage(this, *this, FProfile, FView, FNewHandle());
    FView->setPage(PanePage);
    SetBrowserWindow(FView, PanePage->Handle());
    new TWheelZoom(FView, [this](int Direction) { emit wheelZoom(Direction); });
    // The engine's final count for a search (the answer to findText's own callback may come before it).
    connect(PanePage, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult &Result) {
        if (FFinding)
            emit findResult(Result.activeMatch(), Result.numberOfMatches());
    });
}

TChromium::~TChromium()
{
    for (const QPointer<QWebEngineView> &Popup : FPopups)
        delete Popup.data();
}

QWebEnginePage *TChromium::Page() const { return FView->page(); }

QString TChromium::Address() const { return static_cast<const TPanePage *>(FView->page())->Address(); }

void TChromium::Load(const QString &Address) { static_cast<TPanePage *>(FView->page())->Open(QUrl(Address)); }

void TChromium::Reload() { FView->page()->triggerAction(QWebEnginePage::Reload); }

void TChromium::Find(const QString &Text, bool Backward)
{
    FFinding = !Text.isEmpty();
    FView->page()->findText(Text, Backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

qreal TChromium::ZoomFactor() const { return FView->page()->zoomFactor(); }

void TChromium::SetZoomFactor(qreal Factor) { FView->page()->setZoomFactor(Factor); }

QWebEngineView *TChromium::ViewOf(TCefWindowHandle Browser) const
{
    const auto Shows = [Browser](const QWebEngineView *View) {
        const auto *ViewPage = View ? qobject_cast<const TPanePage *>(View->page()) : nullptr;
        return ViewPage && ViewPage->Handle() == Browser;
    };
    if (Shows(FView))
        return FView;
    for (const QPointer<QWebEngineView> &Popup : FPopups)
        if (Shows(Popup))
            return Popup;
    return nullptr;
}

void TChromium::Print(QPrinter *Printer, TCefWindowHandle Browser)
{
    QWebEngineView *View = ViewOf(Browser);
    if (!View) {
        // The pop-up closed in the meantime.
        emit printFinished(false);
        return;
    }
    // Printed into a PDF file, the page keeps its text: the engine writes the file itself. On a printer
    // the pages go as pictures.
    if (Printer->outputFormat() == QPrinter::PdfFormat && !Printer->outputFileName().isEmpty()) {
        connect(
            View->page(), &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &, bool Ok) { emit printFinished(Ok); }, Qt::SingleShotConnection);
        View->page()->printToPdf(Printer->outputFileName(), Printer->pageLayout(), Printer->pageRanges());
        return;
    }
    // One answer per print, from the view that printed.
    connect(View, &QWebEngineView::printFinished, this, &TChromium::printFinished, Qt::SingleShotConnection);
    View->print(Printer);
}

bool TChromium::ReloadIfFailed() { return static_cast<TPanePage *>(FView->page())->ReloadIfFailed(); }

void TChromium::SetRest(TPageApplication Application, std::chrono::milliseconds Delay)
{
    delete FRest.data();
    FRest = new TPaneRest(this, FView->page(), Application, Delay);
    static_cast<TPanePage *>(FView->page())->SetKeepsRunning(!MayRest(Application));
}

QWebEnginePage *TChromium::OpenPopup()
{
    auto *Popup = new QWebEngineView;
    Popup->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program, pop-ups or not.
    Popup->setAttribute(Qt::WA_QuitOnClose, false);
    Popup->resize(800, 600);
    auto *PopupPage = new TPanePage(this, *this, FProfile, Popup, FNewHandle());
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
    ICefDownloadHandlerRef Handler = DoGetDownloadHandler(
        {RequestPage->Handle(), Request->mimeType(), Request->suggestedFileName(), Request->totalBytes()});
    const QString Path = Handler ? Handler->Start() : QString();
    if (Path.isEmpty()) {
        Request->cancel();
        return;
    }
    new TDownloadLink(this, Request, std::move(Handler), Path);
}
