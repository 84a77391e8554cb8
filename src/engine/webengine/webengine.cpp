// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/webengine.h"

#include "engine/webengine/chromium.h"
#include "engine/webengine/enginecheck.h"
#include "engine/webengine/hiddentimers.h"
#include "engine/webengine/panepage.h"
#include "engine/webengine/spelling.h"
#include "engine/webengine/useragent.h"
#include "engine/webengine/webnotification.h"
#include "config/serviceaddresses.h"
#include "platform/privatefolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkCookie>
#include <QNetworkProxyFactory>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNotification>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEngineClientHints>
#endif

Q_LOGGING_CATEGORY(EngineShutdown, "postvane.engine.shutdown", QtWarningMsg)
Q_LOGGING_CATEGORY(SignInIdentity, "postvane.engine.signin", QtWarningMsg)

TWebEngine::TWebEngine() = default;

TWebEngine::~TWebEngine() { Shutdown(); }

void TWebEngine::Shutdown()
{
    if (!FProfile)
        return;
    const QString Cookies = FProfile->isOffTheRecord()
        ? QString()
        : QDir(FProfile->persistentStoragePath()).filePath(QStringLiteral("Cookies"));
    // Pages their owners let go of later go now: the profile is the last to use its stores.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FProfile.reset();
    if (Cookies.isEmpty() || !FLastCookieChange.isValid() || !QCoreApplication::instance())
        return;
    // The engine keeps cookie changes in memory for up to half a minute, and writes them when the profile
    // closes: a sign-in just before quitting would otherwise be lost. Writing them takes turns of the event
    // loop after the profile has gone (see the engine notes); the program waits for that here, briefly.
    constexpr int LongestWait = 3000; // ms
    QElapsedTimer Waited;
    Waited.start();
    const auto Written = [&] { return QFileInfo(Cookies).lastModified() >= FLastCookieChange; };
    QEventLoop Loop;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, &Loop, [&] {
        if (Written() || Waited.elapsed() >= LongestWait)
            Loop.quit();
    });
    Poll.start(10);
    if (!Written())
        Loop.exec();
    if (Written())
        qCDebug(EngineShutdown) << "cookies written" << Waited.elapsed() << "ms after the profile closed";
    else
        qCWarning(EngineShutdown) << "cookies not written within" << LongestWait << "ms after the profile closed";
}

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

void TWebEngine::SetSignInUserAgent(const QString &Value)
{
    FSignInAgent = TSignInAgentSetting::Read(Value);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // This engine sends its own client hints on every request, and nothing leaves them out (measured on 6.8: not
    // the profile's client hints turned off, not --disable-features=UserAgentClientHint nor
    // --disable-blink-features=UserAgentClientHint, not an interceptor's empty header, which is sent empty):
    // a browser that sends none cannot be shown beside them.
    if (!FSignInAgent.FitsClientHints()) {
        qCWarning(SignInIdentity).noquote()
            << QStringLiteral("[Engine] SignInUserAgent ignored: \"%1\" names a browser that sends no Sec-CH-UA "
                              "headers, which this engine (Qt WebEngine %2) always sends; the built-in browser is "
                              "used. Give a Chrome, Edge or Opera string, or off.")
                   .arg(Value, QString::fromLatin1(qVersion()));
        FSignInAgent = {};
    }
#endif
    if (FProfile)
        ApplySignInIdentity();
}

void TWebEngine::ApplySignInIdentity()
{
    static const QString ScriptName = QStringLiteral("postvane-signin-identity");
    const std::optional<TBrowserIdentity> Identity = FSignInAgent.Identity();
    FSignInInterceptor->SetIdentity(Identity);
    QWebEngineScriptCollection *Scripts = FProfile->scripts();
    for (const QWebEngineScript &Old : Scripts->find(ScriptName))
        Scripts->remove(Old);
    if (Identity) {
        // In the pages' own world, before their scripts, in frames too: a sign-in frame in another host's page
        // reads the same browser as the sign-in page does.
        QWebEngineScript Script;
        Script.setName(ScriptName);
        Script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        Script.setWorldId(QWebEngineScript::MainWorld);
        Script.setRunsOnSubFrames(true);
        Script.setSourceCode(Identity->Script(ServiceAddress::AccountHost()));
        Scripts->insert(Script);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The engine's client hints name its own Chromium, on every host. While another browser is named they are
    // turned off; the engine still sends its low-entropy Sec-CH-UA headers then (measured), which
    // TSignInUserAgent replaces on the sign-in host with those of the named browser (always a Chromium one on
    // this engine: see SetSignInUserAgent).
    FProfile->clientHints()->setAllClientHintsEnabled(!Identity);
#endif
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

void TWebEngine::PrepareProcess()
{
    HiddenPageTimers::Prepare();
    PrepareProcess(RenderNodes());
}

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
        FProfile = std::make_unique<QWebEngineProfile>(FProfileName);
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
    // When the cookies kept on disk last changed, for Shutdown; session cookies are never written.
    const auto CookieChanged = [this](const QNetworkCookie &Cookie) {
        if (!Cookie.isSessionCookie())
            FLastCookieChange = QDateTime::currentDateTimeUtc();
    };
    QObject::connect(FProfile->cookieStore(), &QWebEngineCookieStore::cookieAdded, FProfile.get(), CookieChanged);
    QObject::connect(FProfile->cookieStore(), &QWebEngineCookieStore::cookieRemoved, FProfile.get(), CookieChanged);
    QObject::connect(FProfile.get(), &QWebEngineProfile::downloadRequested, FProfile.get(),
                     [this](QWebEngineDownloadRequest *Request) { OnDownloadRequested(Request); });
    // The pages' notifications go to whoever presents them at the moment they come; with nobody there,
    // they are dropped unshown.
    FProfile->setNotificationPresenter([this](std::unique_ptr<QWebEngineNotification> Notification) {
        if (OnNotification)
            OnNotification(std::make_unique<TWebEngineNotification>(std::move(Notification)));
    });
    FSignInInterceptor = new TSignInUserAgent(FProfile.get());
    FProfile->setUrlRequestInterceptor(FSignInInterceptor);
    ApplySignInIdentity();
    ApplySpelling();
}
