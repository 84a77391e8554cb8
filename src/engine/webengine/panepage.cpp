#include "engine/webengine/panepage.h"

#include "engine/webengine/chromium.h"

#include <QAuthenticator>
#include <QTimer>
#include <QWebEngineLoadingInfo>

namespace {

class TWebEngineFrame final : public ICefFrame
{
public:
    explicit TWebEngineFrame(QWebEnginePage *Page) : FPage(Page) {}
    bool IsMain() const override { return true; }
    QString GetUrl() const override { return FPage ? QString::fromUtf8(FPage->url().toEncoded()) : QString(); }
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

} // namespace

TPanePage::TPanePage(TChromium *Pane, QWebEngineProfile *Profile, QObject *Parent, TCefWindowHandle Handle)
    : QWebEnginePage(Profile, Parent), FPane(Pane), FHandle(Handle)
{
    connect(this, &QWebEnginePage::loadStarted, this, &TPanePage::OnLoadStarted);
    connect(this, &QWebEnginePage::loadFinished, this, &TPanePage::OnLoadFinished);
    connect(this, &QWebEnginePage::titleChanged, this, &TPanePage::OnTitleChanged);
    connect(this, &QWebEnginePage::loadingChanged, this, &TPanePage::OnLoadingChanged);
    connect(this, &QWebEnginePage::authenticationRequired, this, &TPanePage::OnAuthenticationRequired);
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this, &TPanePage::OnProxyAuthenticationRequired);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, &TPanePage::OnRenderProcessTerminated);
}

ICefBrowserRef TPanePage::Browser()
{
    return std::make_shared<TWebEngineBrowser>(this);
}

QWebEnginePage *TPanePage::createWindow(WebWindowType)
{
    return FPane ? FPane->OpenPopup() : nullptr;
}

void TPanePage::OnLoadStarted()
{
    if (!FPane)
        return;
    const ICefBrowserRef browser = Browser();
    FPane->DoLoadStart(browser, browser->GetMainFrame());
}

void TPanePage::OnLoadFinished(bool Ok)
{
    if (!FPane)
        return;
    const ICefBrowserRef browser = Browser();
    // The engine gives no status for a successful load, and an error's only as far as it has reported it.
    FPane->DoLoadEnd(browser, browser->GetMainFrame(), Ok ? 200 : FLastHttpStatus);
}

void TPanePage::OnTitleChanged(const QString &Title)
{
    if (FPane)
        FPane->DoTitleChange(Browser(), Title);
}

void TPanePage::OnLoadingChanged(const QWebEngineLoadingInfo &Info)
{
    if (Info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        FLastHttpStatus = 0;
    else if (Info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        FLastHttpStatus = Info.errorCode();
}

void TPanePage::OnAuthenticationRequired(const QUrl &Url, QAuthenticator *Authenticator)
{
    AnswerCredentials(false, Url.port(Url.scheme() == QLatin1String("http") ? 80 : 443), Url.host(), Authenticator);
}

void TPanePage::OnProxyAuthenticationRequired(const QUrl &, QAuthenticator *Authenticator, const QString &ProxyHost)
{
    AnswerCredentials(true, 0, ProxyHost, Authenticator);
}

void TPanePage::AnswerCredentials(bool IsProxy, int Port, const QString &Host, QAuthenticator *Authenticator)
{
    QString Username, Password;
    if (FPane &&
        FPane->DoAuthCredentials(Browser(), IsProxy, Port, Host, Authenticator->realm(), {}, Username, Password)) {
        Authenticator->setUser(Username);
        Authenticator->setPassword(Password);
    } else {
        // An untouched authenticator makes the engine retry with empty credentials; a null one declines.
        *Authenticator = QAuthenticator();
    }
}

void TPanePage::OnRenderProcessTerminated(RenderProcessTerminationStatus Status, int)
{
    // The page comes back by itself, but not over and over if it keeps failing.
    constexpr qint64 RecoveryPause = 30000; // ms
    if (Status == NormalTerminationStatus || (FLastRecovery.isValid() && FLastRecovery.elapsed() < RecoveryPause))
        return;
    FLastRecovery.start();
    QTimer::singleShot(0, this, [this] { triggerAction(Reload); });
}
