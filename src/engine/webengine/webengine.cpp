#include "engine/webengine/webengine.h"

#include "engine/webengine/chromium.h"
#include "engine/webengine/enginecheck.h"
#include "engine/webengine/panepage.h"
#include "engine/webengine/spelling.h"
#include "engine/webengine/useragent.h"
#include "engine/webengine/webnotification.h"
#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxyFactory>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNotification>
#include <QWebEngineProfile>

TWebEngine::TWebEngine() = default;
TWebEngine::~TWebEngine() = default;

void TWebEngine::SetCachePath(const QString &Path) { FCachePath = Path; }

void TWebEngine::SetLocale(const QString &Locale)
{
    FLocale = Locale;
    // The pages' language can change on a running engine: it applies from the next request on.
    if (FProfile && !FLocale.isEmpty())
        FProfile->setHttpAcceptLanguage(FLocale);
    if (FProfile)
        ApplySpelling();
}

void TWebEngine::ApplySpelling()
{
    const QStringList Languages = Spelling::Languages(FLocale, FDictionaries);
    FProfile->setSpellCheckLanguages(Languages);
    FProfile->setSpellCheckEnabled(!Languages.isEmpty());
}

QString TWebEngine::PlainUserAgent(const QString &EngineUserAgent)
{
    static const QRegularExpression ToolkitToken(QStringLiteral(" QtWebEngine/\\S+"));
    return QString(EngineUserAgent).remove(ToolkitToken);
}

void TWebEngine::PrepareProcess() { PrepareProcess(RenderNodes()); }

void TWebEngine::PrepareProcess(const QList<TRenderNode> &Nodes)
{
    if (ChooseGraphicsPath(Nodes, QProcessEnvironment::systemEnvironment()) != TGraphicsPath::Software)
        return;
    // With Qt Quick's software renderer the engine composites the pages in software and hands over
    // finished frames, shown as they are: the same pixels, without an OpenGL driver in the process.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Nothing else in the window draws with OpenGL, so the X11 platform need not load it either.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

TCustomChromium *TWebEngine::CreatePane(QWidget *Parent)
{
    if (!FProfile)
        Start();
    auto *Pane = new TChromium(Parent, FProfile.get(), [this] { return ++FLastHandle; });
    FPanes.emplace_back(Pane);
    if (OnPaneCreated)
        OnPaneCreated(Pane);
    return Pane;
}

void TWebEngine::OnDownloadRequested(QWebEngineDownloadRequest *Request)
{
    for (const QPointer<TChromium> &Pane : FPanes)
        if (Pane && Pane->ResumeDownload(Request))
            return;
    auto *RequestPage = qobject_cast<TPanePage *>(Request->page());
    if (RequestPage)
        RequestPage->EndLoadForDownload();
    if (auto *Pane = RequestPage ? qobject_cast<TChromium *>(RequestPage->Pane()) : nullptr)
        Pane->DownloadRequested(RequestPage, Request);
    else
        Request->cancel();
}

void TWebEngine::Start()
{
    if (FProfile)
        return;
    if (const QString Missing = MissingEngineParts(); !Missing.isEmpty())
        throw EEngineError(Missing.toStdString());

    // A relative storage path makes the engine busy-loop while idle: resolve it once, now.
    const QString CacheFolder =
        QDir::current().absoluteFilePath(FCachePath.isEmpty() ? QStringLiteral("cache") : FCachePath);
    // The engine reaches the network as the system says: the proxy variables (http_proxy, https_proxy,
    // no_proxy) and the desktop's settings. A --proxy-server switch in QTWEBENGINE_CHROMIUM_FLAGS still wins.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    FDictionaries = Spelling::PrepareDictionaries();

    // The folder holds the session cookies: readable by its owner only, from the moment it exists.
    FCacheProblem = MakePrivateFolder(CacheFolder);
    if (FCacheProblem.isEmpty()) {
        FProfile = std::make_unique<QWebEngineProfile>(QStringLiteral("postvane"));
        FProfile->setPersistentStoragePath(CacheFolder);
        FProfile->setCachePath(CacheFolder);
    } else {
        // A disk-based profile on a folder it cannot use fails at every write and still keeps the cookies
        // in memory; an off-the-record one keeps everything in memory by design.
        FProfile = std::make_unique<QWebEngineProfile>();
    }
    FProfile->setHttpUserAgent(PlainUserAgent(FProfile->httpUserAgent()));
    if (!FLocale.isEmpty())
        FProfile->setHttpAcceptLanguage(FLocale);
    QObject::connect(FProfile.get(), &QWebEngineProfile::downloadRequested, FProfile.get(),
                     [this](QWebEngineDownloadRequest *Request) { OnDownloadRequested(Request); });
    // The pages' notifications go to whoever presents them at the moment they come; with nobody there,
    // they are dropped unshown.
    FProfile->setNotificationPresenter([this](std::unique_ptr<QWebEngineNotification> Notification) {
        if (OnNotification)
            OnNotification(std::make_unique<TWebEngineNotification>(std::move(Notification)));
    });
    FProfile->setUrlRequestInterceptor(new TSignInUserAgent(FProfile.get()));
    ApplySpelling();
}
