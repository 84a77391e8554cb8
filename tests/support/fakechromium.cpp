#include "fakechromium.h"

#include <QPointer>
#include <QPrinter>

namespace {

constexpr TCefWindowHandle PopupHandleOffset = 1000;

class TFakeFrame final : public ICefFrame
{
public:
    // Own: the pane's own main frame, whose address the pane keeps.
    TFakeFrame(TFakeChromium *Pane, bool Main, bool Own) : FPane(Pane), FMain(Main), FOwn(Own) {}
    bool IsMain() const override { return FMain; }
    QString GetUrl() const override
    {
        return FPane && FOwn ? FPane->Url : QStringLiteral("https://elsewhere.invalid/");
    }
    void LoadUrl(const QString &Address) override
    {
        if (FPane && FOwn) {
            if (FPane->Journal)
                *FPane->Journal << FPane->objectName() + QLatin1Char(' ') + Address;
            FPane->Loaded << Address;
            FPane->Url = Address;
        }
    }

private:
    QPointer<TFakeChromium> FPane;
    bool FMain;
    bool FOwn;
};

class TFakeBrowser final : public ICefBrowser
{
public:
    TFakeBrowser(TFakeChromium *Pane, TCefWindowHandle Handle, bool Popup) : FPane(Pane), FHandle(Handle), FPopup(Popup)
    {}
    TCefWindowHandle GetWindowHandle() const override { return FHandle; }
    ICefFrameRef GetMainFrame() const override { return std::make_shared<TFakeFrame>(FPane, true, !FPopup); }
    void Reload() override
    {
        if (FPane)
            ++(FPopup ? FPane->PopupReloads : FPane->Reloads);
    }

private:
    QPointer<TFakeChromium> FPane;
    TCefWindowHandle FHandle;
    bool FPopup;
};

} // namespace

TFakeChromium::TFakeChromium(QWidget *Parent, TCefWindowHandle Handle) : TCustomChromium(Parent), FHandle(Handle)
{
    auto *Window = new QWidget(this);
    Window->setFocusPolicy(Qt::StrongFocus);
    SetBrowserWindow(Window, Handle);
}

ICefBrowserRef TFakeChromium::Browser() const
{
    return std::make_shared<TFakeBrowser>(const_cast<TFakeChromium *>(this), FHandle, false);
}

ICefBrowserRef TFakeChromium::BrowserFrom(TFrom From)
{
    switch (From) {
    case TFrom::NoBrowser:
        return nullptr;
    case TFrom::Popup:
        return std::make_shared<TFakeBrowser>(this, FHandle + PopupHandleOffset, true);
    default:
        return Browser();
    }
}

ICefFrameRef TFakeChromium::FrameFrom(TFrom From)
{
    switch (From) {
    case TFrom::NoFrame:
        return nullptr;
    case TFrom::SubFrame:
        return std::make_shared<TFakeFrame>(this, false, false);
    case TFrom::NoBrowser:
    case TFrom::MainFrame:
        return std::make_shared<TFakeFrame>(this, true, true);
    case TFrom::Popup:
        return BrowserFrom(From)->GetMainFrame();
    }
    return nullptr;
}

void TFakeChromium::LoadStart(TFrom From)
{
    if (From == TFrom::MainFrame)
        Failed = false;
    DoLoadStart(BrowserFrom(From), FrameFrom(From));
}

void TFakeChromium::LoadEnd(TFrom From, int HttpStatusCode)
{
    DoLoadEnd(BrowserFrom(From), FrameFrom(From), HttpStatusCode);
}

void TFakeChromium::Arrive(const QString &Address)
{
    Url = Address;
    LoadStart();
    LoadEnd();
}

void TFakeChromium::FailToArrive(const QString &Address)
{
    Url = Address;
    LoadStart();
    Failed = true;
    LoadEnd(TFrom::MainFrame, 0);
}

void TFakeChromium::Find(const QString &Text, bool Backward)
{
    Searches << Text + (Backward ? QStringLiteral(" <") : QString());
}

void TFakeChromium::Print(QPrinter *Printer, TCefWindowHandle Browser)
{
    Prints.append({Browser, Printer ? Printer->outputFileName() : QString()});
}

bool TFakeChromium::ReloadIfFailed()
{
    if (!Failed)
        return false;
    Failed = false;
    ++FailedReloads;
    return true;
}

void TFakeChromium::TitleChange(const QString &Title, TFrom From) { DoTitleChange(BrowserFrom(From), Title); }

bool TFakeChromium::AuthCredentials(bool IsProxy, QString *Username, QString *Password)
{
    QString User, Pass;
    const bool Result = DoAuthCredentials(Browser(), IsProxy, 443, QStringLiteral("mail.example"),
                                          QStringLiteral("New mail feed"), QStringLiteral("basic"), User, Pass);
    if (Username)
        *Username = User;
    if (Password)
        *Password = Pass;
    return Result;
}

std::pair<bool, ICefDownloadHandlerRef> TFakeChromium::GetDownloadHandler(const QString &FileName, TFrom From,
                                                                          qint64 ContentLength)
{
    ICefDownloadHandlerRef Handler;
    const bool Result = DoGetDownloadHandler(BrowserFrom(From), QStringLiteral("application/octet-stream"), FileName,
                                             ContentLength, Handler);
    return {Result, Handler};
}

TCustomChromium *TFakeEngine::CreatePane(QWidget *Parent)
{
    if (Panes.empty()) {
        if (FailToStart)
            throw EEngineError("The browser engine cannot start: its helper process is missing.");
        CachePathAtStart = CachePath;
    }
    auto *Pane = new TFakeChromium(Parent, static_cast<TCefWindowHandle>(Panes.size() + 1));
    Pane->Journal = &Journal;
    Panes.push_back(Pane);
    if (OnPaneCreated)
        OnPaneCreated(Pane);
    return Pane;
}
