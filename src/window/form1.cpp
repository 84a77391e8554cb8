#include "window/form1.h"

#include "engine/browserengine.h"
#include "widgets/image.h"
#include "widgets/statusbar.h"
#include "window/behaviour.h"
#include "window/notifications.h"
#include "window/tray.h"

#include <QCloseEvent>
#include <QDBusConnection>
#include <QPrinter>
#include <QTimer>

TForm1 *Form1 = nullptr;
std::atomic<bool> SignedIn = false;
bool FirstCheck = false;
QString IniPath;
QString MailTitle;
QString CalendarTitle;
QString ContactsTitle;
QString TasksTitle;

void InitializeMainUnit(IBrowserEngine &Engine)
{
    Engine.SetCachePath(CacheFolderName);
    FirstCheck = true;
    SignedIn = false;
    IniPath.clear();
    MailTitle.clear();
    CalendarTitle.clear();
    ContactsTitle.clear();
    TasksTitle.clear();
}

TForm1::TForm1(IBrowserEngine &Engine, QWidget *Parent) : QWidget(Parent), FEngine(Engine)
{
    CreateControls();
    BindEvents();
    AlignControls();
    BindFind();
    BindZoom();
    BindPrint();
    WatchNetwork();
    FormCreate(this);
    FBehaviour = std::make_unique<TBehaviour>(IniPath);
    BindQuit();
    FTray = std::make_unique<TTray>(*this, QDBusConnection::sessionBus());
    FNotifications = std::make_unique<TPageNotifications>(*this, FEngine, QDBusConnection::sessionBus());
    FNotifications->Muted = [this] { return FBehaviour->DoNotDisturb(); };
    RestoreZoom();
    RestHiddenPanes();
}

TForm1::~TForm1() = default;

void TForm1::BindEvents()
{
    // Each pane's events go to its own handlers; the handlers' Result is the engine's default (false)
    // and nothing reads it back.
    const auto BindPane = [this](TCustomChromium *Pane, auto LoadStart, auto LoadEnd, auto TitleChange) {
        connect(Pane, &TCustomChromium::loadStarted, this,
                [this, LoadStart](TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame) {
                    (this->*LoadStart)(Sender, browser, frame);
                });
        connect(Pane, &TCustomChromium::loadEnded, this,
                [this, LoadEnd](TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                                int httpStatusCode) {
                    bool Result = false;
                    (this->*LoadEnd)(Sender, browser, frame, httpStatusCode, Result);
                });
        connect(Pane, &TCustomChromium::titleChanged, this,
                [this, TitleChange](TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &title) {
                    bool Result = false;
                    (this->*TitleChange)(Sender, browser, title, Result);
                });
    };
    for (TCustomChromium *Pane : {crm1, crm2, crm3, crm4}) {
        connect(Pane, &TCustomChromium::openOutsideRequested, this, &TForm1::PaneOpenOutside);
        connect(Pane, &TCustomChromium::composeRequested, this,
                [this](TCustomChromium *, const QString &Mailto) { ComposeMail(Mailto); });
        Pane->OnMediaAccessRequest = [this](TCustomChromium *Sender, const QString &Site,
                                            TCustomChromium::TMediaAccess What,
                                            bool &Result) { PaneMediaAccessRequest(Sender, Site, What, Result); };
    }
    BindPane(crm1, &TForm1::crm1LoadStart, &TForm1::crm1LoadEnd, &TForm1::crm1TitleChange);
    BindPane(crm2, &TForm1::crm2LoadStart, &TForm1::crm2LoadEnd, &TForm1::crm2TitleChange);
    BindPane(crm3, &TForm1::crm3LoadStart, &TForm1::crm3LoadEnd, &TForm1::crm3TitleChange);
    BindPane(crm4, &TForm1::crm4LoadStart, &TForm1::crm4LoadEnd, &TForm1::crm4TitleChange);

    // Only the probe's answer to a server's credentials request means something, and only the mail pane
    // saves downloads: the other panes decline both. A proxy's request is the user's to answer, on every
    // pane (proxy.cpp).
    crm2->OnAuthCredentials = [this](TCustomChromium *Sender, const ICefBrowserRef &browser, bool isProxy, int Port,
                                     const QString &host, const QString &realm, const QString &scheme,
                                     QString &username, QString &password, bool &Result) {
        crm2AuthCredentials(Sender, browser, isProxy, Port, host, realm, scheme, username, password, Result);
    };
    for (TCustomChromium *Pane : {crm1, crm3, crm4})
        Pane->OnAuthCredentials = [this](TCustomChromium *Sender, const ICefBrowserRef &browser, bool isProxy, int Port,
                                         const QString &host, const QString &realm, const QString &scheme,
                                         QString &username, QString &password, bool &Result) {
            PaneAuthCredentials(Sender, browser, isProxy, Port, host, realm, scheme, username, password, Result);
        };
    crm1->OnGetDownloadHandler = [this](TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &mimeType,
                                        const QString &fileName, qint64 contentLength, ICefDownloadHandlerRef &handler,
                                        bool &Result) {
        crm1GetDownloadHandler(Sender, browser, mimeType, fileName, contentLength, handler, Result);
    };

    const auto BindCell = [this](TImage *HitArea, auto MouseMove, auto MouseLeave, auto Click) {
        HitArea->OnMouseMove = [this, MouseMove](QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
            (this->*MouseMove)(Sender, Shift, X, Y);
        };
        HitArea->OnMouseLeave = [this, MouseLeave](QObject *Sender) { (this->*MouseLeave)(Sender); };
        HitArea->OnClick = [this, Click](QObject *Sender) { (this->*Click)(Sender); };
    };
    BindCell(imgMail3, &TForm1::imgMail3MouseMove, &TForm1::imgMail3MouseLeave, &TForm1::imgMail3Click);
    BindCell(imgCalendar3, &TForm1::imgCalendar3MouseMove, &TForm1::imgCalendar3MouseLeave, &TForm1::imgCalendar3Click);
    BindCell(imgContacts3, &TForm1::imgContacts3MouseMove, &TForm1::imgContacts3MouseLeave, &TForm1::imgContacts3Click);
    BindCell(imgTasks3, &TForm1::imgTasks3MouseMove, &TForm1::imgTasks3MouseLeave, &TForm1::imgTasks3Click);
    BindCell(ImgReload, &TForm1::ImgReloadMouseMove, &TForm1::ImgReloadMouseLeave, &TForm1::ImgReloadClick);
    BindMenuKeys();

    StatusBar1->OnDrawPanel = [this](TStatusBar *StatusBar, int Panel, const QRect &Rect) {
        StatusBar1DrawPanel(StatusBar, Panel, Rect);
    };
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
}

void TForm1::closeEvent(QCloseEvent *Event)
{
    FormClose(this);
    if (HidesOnClose()) {
        Event->ignore();
        hide();
        return;
    }
    Event->accept();
}
