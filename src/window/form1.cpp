// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "engine/browserengine.h"
#include "widgets/image.h"
#include "widgets/statusbar.h"
#include "window/accessibility.h"
#include "window/behaviour.h"
#include "window/find.h"
#include "window/firstloads.h"
#include "window/notifications.h"
#include "window/placement.h"
#include "window/print.h"
#include "window/proxy.h"
#include "window/sidemenu.h"
#include "window/tray.h"
#include "window/windowhost.h"
#include "window/zoom.h"

#include <QCloseEvent>
#include <QDBusConnection>
#include <QTimer>

// Assembles the main window and passes its events on. The constructor creates the controls,
// connects each pane's signals to handlers that receive the pane's row, and then attaches the tray
// and the notifications. FRows is the state these parts share: a row's index is also its menu
// cell. The window events further down report moves, state changes, activation and closing to the
// placement and the tray, which the constructor must therefore have set up.
void InitializeMainUnit(IBrowserEngine &Engine) { Engine.SetCachePath(CacheFolderName); }

// The null host makes the constructor below create the window's own switches and tray.
TForm1::TForm1(IBrowserEngine &Engine, QWidget *Parent) : TForm1(Engine, TAccount(), nullptr, ServiceApps(), Parent) {}

TForm1::TForm1(IBrowserEngine &Engine, const TAccount &Account, IWindowHost *Host, const std::vector<TServiceApp> &Apps,
               QWidget *Parent)
    : QWidget(Parent), FEngine(Engine), FAccount(Account), FHost(Host), FApps(Apps),
      FIniPath(Account.IniPath(ChooseIniPath())), FSignIn(new TSignIn(*this, this)), FFirstLoads(new TFirstLoads(this))
{
    FSignIn->setObjectName(QStringLiteral("SignIn"));
    InstallWindowAccessibility();
    FPlacement = new TPlacement(*this, FIniPath);
    CreateControls();
    BindEvents();
    AlignControls();
    BindPageTools();
    WatchNetwork();
    FormCreate(this);
    if (FHost) {
        FBehaviour = &FHost->Behaviour();
        FTray = &FHost->Tray();
    } else {
        FBehaviour = new TBehaviour(FIniPath, this);
        FTray = new TTray(*FBehaviour, QDBusConnection::sessionBus(), this);
        FTray->OnQuit = [this] { Quit(); };
    }
    BindQuit();
    BindPreferences();
    ITrayWindow &TrayWindow = *this;
    INotificationWindow &NotificationWindow = *this;
    FTray->AddWindow(TrayWindow, *FSignIn, FAccount.Name);
    FNotifications =
        std::make_unique<TPageNotifications>(NotificationWindow, FEngine, QDBusConnection::sessionBus(), FAccount.Name);
    FNotifications->Muted = [this] { return FBehaviour->DoNotDisturb(); };
    FZoom->Restore();
    RestHiddenPanes();
}

TForm1::~TForm1()
{
    const ITrayWindow &TrayWindow = *this;
    // In a hosted window closeEvent may have removed it already, so this can be the second
    // removal.
    FTray->RemoveWindow(TrayWindow);
    // The rows go before the controls: what asks about them while the controls are taken down goes first.
    PanelMenu->IsShown = nullptr;
    // QWidget's destructor deletes the remaining children only after FRows and the other members
    // are gone, hence the deletion by hand here.
    delete FFind;
    delete FZoom;
    delete FPrinting;
}

// The fallback needs at least one row, so the applications' table must not be empty.
TForm1::TAppRow &TForm1::RowOf(TServiceApp::TSignInPart Part)
{
    for (TAppRow &Row : FRows)
        if (Row.App->SignInPart == Part)
            return Row;
    return FRows.front();
}

// Row must be an element of FRows itself, not a copy: the index is its distance from the start, so
// the third row gives 2.
int TForm1::CellOf(const TAppRow &Row) const { return static_cast<int>(&Row - FRows.data()); }

// For an account other than the default one FIniPath is the account's own file, so the path is
// chosen afresh at each call.
QString TForm1::ProgramSettingsFile() const { return FAccount.IsDefault() ? FIniPath : ChooseIniPath(); }

void TForm1::SaveIni() { FPlacement->Save(); }

void TForm1::WMSysCommand(TWMSysCommand &Msg) { FPlacement->SysCommand(Msg); }

void TForm1::BindEvents()
{
    // Only the probe's answer to a server's credentials request means something; a proxy's request is the
    // user's to answer, on every pane (proxy.cpp).
    FCredentials = new TProxySignIn(*this);
    FCredentials->OnServerChallenge = [this](TCustomChromium *Pane, const TCredentialsRequest &Request) {
        if (Pane == RowOf(TServiceApp::TSignInPart::Probe).Pane)
            crm2AuthCredentials(Request);
    };
    // The lambdas keep references to the rows, so FRows must not be resized or reordered from here
    // on; CreateControls has already given it its final size.
    for (TAppRow &Row : FRows) {
        TCustomChromium *Pane = Row.Pane;
        connect(Pane, &TCustomChromium::loadStarted, this,
                [this, &Row](TCefWindowHandle Browser) { PaneLoadStart(Row, Browser); });
        connect(Pane, &TCustomChromium::loadEnded, this,
                [this, &Row](TCefWindowHandle Browser, int Status) { PaneLoadEnd(Row, Browser, Status); });
        connect(Pane, &TCustomChromium::titleChanged, this,
                [this, &Row](TCefWindowHandle Browser, const QString &Title) { PaneTitleChange(Row, Browser, Title); });
        connect(Pane, &TCustomChromium::openOutsideRequested, this, &TForm1::PaneOpenOutside);
        connect(Pane, &TCustomChromium::composeRequested, this, &TForm1::ComposeMail);
        Pane->OnMediaAccessRequest = [this](const QString &Site, TCustomChromium::TMediaAccess What) {
            return PaneMediaAccessRequest(Site, What);
        };
        Pane->SetCredentialsProvider(FCredentials);
    }
    PanelMenu->IsShown = [this](int Cell) { return FRows.at(static_cast<size_t>(Cell)).Pane->Visible(); };
    connect(PanelMenu, &TSideMenu::chosen, this, [this](int Cell) { CellClick(FRows.at(static_cast<size_t>(Cell))); });
    // Only the mail pane saves downloads: the other panes decline them.
    MailPane()->OnGetDownloadHandler = [this](const TCustomChromium::TDownloadOffer &Offer) {
        return crm1GetDownloadHandler(Offer);
    };
    // The window follows the sign-in: a compose view asked for before it is opened once the user is in.
    connect(FSignIn, &TSignIn::stateChanged, this, [this](TSignIn::TState State) {
        if (State == TSignIn::TState::SignedIn)
            OpenPendingCompose();
    });

    ImgReload->OnMouseMove = [this](QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
        ImgReloadMouseMove(Sender, Shift, X, Y);
    };
    ImgReload->OnMouseLeave = [this](QObject *Sender) { ImgReloadMouseLeave(Sender); };
    ImgReload->OnClick = [this](QObject *Sender) { ImgReloadClick(Sender); };
    BindMenuKeys();

    StatusBar1->OnDrawPanel = [this](TStatusBar *StatusBar, int Panel, const QRect &Rect) {
        StatusBar1DrawPanel(StatusBar, Panel, Rect);
    };
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
}

void TForm1::PaneLoadEnd(TAppRow &Row, TCefWindowHandle Browser, int HttpStatusCode)
{
    // Each row's own load ends, by the part it plays in the sign-in: two rows of one part both count.
    switch (Row.App->SignInPart) {
    case TServiceApp::TSignInPart::SignInPage:
        crm1LoadEnd(Row, Browser, HttpStatusCode);
        break;
    case TServiceApp::TSignInPart::Probe:
        crm2LoadEnd(Row, Browser, HttpStatusCode);
        break;
    case TServiceApp::TSignInPart::Watch:
        crm3LoadEnd(Row, Browser, HttpStatusCode);
        break;
    case TServiceApp::TSignInPart::None:
        if (PaneEventConcerns(Row.Pane, Browser))
            ProgressStep(Row.Pane);
        break;
    }
    // After the sign-in has seen it: a sign-out it causes drops the held loads rather than sending them.
    if (PaneEventConcerns(Row.Pane, Browser)) {
        FFirstLoads->LoadEnded(Row.Pane, HttpStatusCode);
        if (HttpStatusCode == 0)
            PaneLoadFailed();
    }
}

QString TForm1::PaneTitle(int Cell) const
{
    // With four rows, cell 4 or -1 gives an empty title. PaneAddress is stricter: at() throws
    // std::out_of_range for the same cells.
    return Cell >= 0 && Cell < static_cast<int>(FRows.size()) ? FRows[static_cast<size_t>(Cell)].Title : QString();
}

QString TForm1::PaneAddress(int Cell) const { return FRows.at(static_cast<size_t>(Cell)).Pane->Address(); }

void TForm1::closeEvent(QCloseEvent *Event)
{
    FormClose(this);
    if (HidesOnClose()) {
        Event->ignore();
        RunInBackground();
        return;
    }
    Event->accept();
    // Among other windows, a closed one leaves the tray at once; it goes a moment later.
    if (FHost) {
        const ITrayWindow &TrayWindow = *this;
        FTray->RemoveWindow(TrayWindow);
    }
    emit windowClosed();
}

bool TForm1::event(QEvent *Event)
{
    if (Event->type() == QEvent::WinIdChange)
        FPlacement->NativeWindowChanged();
    return QWidget::event(Event);
}

void TForm1::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    // The tray's application entries act on the window the user was in last.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && FTray)
        FTray->WindowActivated(*this);
    if (Event->type() == QEvent::WindowStateChange)
        FPlacement->StateChanged();
}

void TForm1::moveEvent(QMoveEvent *Event)
{
    QWidget::moveEvent(Event);
    FPlacement->BoundsChanged();
}

void TForm1::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    FPlacement->BoundsChanged();
}
