// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/customchromium.h"
#include "settings/account.h"
#include "window/applications.h"
#include "window/composequeue.h"
#include "window/signin.h"
#include "window/windowfront.h"

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class IBrowserEngine;
class QLabel;
class QMoveEvent;
class QProgressBar;
class QTimer;
class TFindInPage;
class TFirstLoads;
class TLoadRetry;
class TImage;
class TNetworkWatch;
class TPageNotifications;
class TPagePrinting;
class TPlacement;
class TPreferencesDialog;
class TProxySignIn;
class TQuestion;
class TSaveDialog;
class TSideMenu;
class TStatusBar;
class TBehaviour;
class TTray;
class TZoom;
class IWindowHost;
struct TWMSysCommand;

// The main window. Its controls keep their designer names as object names (crm1 .. crm4, imgMail1,
// LblMail, StatusBar1, ...), by which tests find them; its behaviour lives in its handlers, each concern in
// a file of its own (layout, start-up, panes, sign-in, menu, progress, placement, language, downloads).
// One row of controls per application (applications.h); the sign-in is an object of its own (signin.h).
class TForm1 : public QWidget, private TSignIn::ILook, private ITrayWindow, private INotificationWindow
{
    Q_OBJECT

public:
    // Builds every control, creating the panes through Engine, then runs FormCreate: the program's only
    // window, of the default account, with its own tray and switches.
    explicit TForm1(IBrowserEngine &Engine, QWidget *Parent = nullptr);
    // The window of Account, whose profile Engine has, among the windows Host holds, with a row of controls per
    // entry of Apps (the applications' table unless a test gives another).
    TForm1(IBrowserEngine &Engine, const TAccount &Account, IWindowHost *Host,
           const std::vector<TServiceApp> &Apps = ServiceApps(), QWidget *Parent = nullptr);
    ~TForm1() override;

    // The window system's command: the maximise command saves the placement before the window is
    // maximised, then the window system's own handling follows (the placement's).
    void WMSysCommand(TWMSysCommand &Msg);

    const TSignIn &SignIn() const { return *FSignIn; }

    // Writes to a mailto: address in the mail application's compose view, in the mail pane: at once when
    // the user is signed in, otherwise once the sign-in is done.
    void ComposeMail(const QString &Mailto);

    // The reload button (F5, Ctrl+R): reloads the visible pane.
    void ImgReloadMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void ImgReloadMouseLeave(QObject *Sender);
    void ImgReloadClick(QObject *Sender);
    // The load progress indicator's step.
    void Timer1Timer(QObject *Sender);

    // Coming back from the desktop (the tray icon, a notification, another start of the program).
    void BringToFront(const QString &ActivationToken) override;
    void ShowCellPane(int Cell) override;
    // The last title the pane of menu cell Cell reported.
    QString PaneTitle(int Cell) const;

    // The dark look (true) or the light one for the window's own parts and every dialog (look.cpp).
    void SetDarkLook(bool Dark);
    // Life outside the window (background.cpp): the switches of the tray's menu, and the way to end the
    // program whatever they say (the tray's Quit, Ctrl+Q, the session ending): the placement is saved as
    // closing saves it, also while the window is hidden.
    TBehaviour &Behaviour() const { return *FBehaviour; }
    void Quit() override;
    // The window leaves the screen and the program goes on (closed with the switch on, or started with
    // "--background"); where no tray can bring it back, the desktop is told once how to (tray.h).
    void RunInBackground();
    // The Preferences dialog (preferences.cpp), one for the program: shown over this window, or raised (and
    // brought over this window) when it is open already; Ctrl+Comma.
    void ShowPreferences() override;
    // Lets the hidden panes rest after the delay the settings file gives ([Memory] RestHiddenAfter; rest.cpp).
    void RestHiddenPanes();

    const TAccount &Account() const { return FAccount; }
    // This window's settings file: the account's (see TAccount::IniPath), chosen as the window was made.
    const QString &SettingsFile() const { return FIniPath; }
    // The file of the program-wide sections ([Behaviour], [Engine], [Memory], ...): the default account's.
    QString ProgramSettingsFile() const;

signals:
    // The window has closed (not merely gone into the tray).
    void windowClosed();

protected:
    bool event(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    // One application's pane, with its row of the table and the pane's last title; its menu cell is the
    // side menu's cell of the same index.
    struct TAppRow
    {
        const TServiceApp *App;
        TCustomChromium *Pane;
        QString Title;
    };

    // Window events.
    void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender);
    // Writes the window's placement into the settings file; never fails.
    void SaveIni();
    // Gives the menu labels the user's language (Spanish, Catalan), and the pages too.
    void Localize();

    // The signed-in look (menu, dark bar, the secondary panes sent to their applications) and the
    // signed-out look (background strip, no menu, only the mail pane). The sign-in decides when.
    void ShowPanels() override;
    void HidePanels() override;
    // The sign-in's requests of the window (TSignIn::ILook).
    void ReloadMail() override;
    void ShowMail(bool Focus) override;

    // The sign-in handlers of a pane's load end, by the part its row plays in the sign-in (signin.cpp); each
    // ignores what does not concern the pane's own page.
    void crm1LoadEnd(TAppRow &Row, TCefWindowHandle Browser, int HttpStatusCode);
    void crm2LoadEnd(TAppRow &Row, TCefWindowHandle Browser, int HttpStatusCode);
    void crm3LoadEnd(TAppRow &Row, TCefWindowHandle Browser, int HttpStatusCode);
    void crm2AuthCredentials(const TCredentialsRequest &Request);
    // A response of the mail pane (or of its pop-ups) is to be saved: asks where, and returns a sink
    // writing there; none when the user cancels.
    ICefDownloadHandlerRef crm1GetDownloadHandler(const TCustomChromium::TDownloadOffer &Offer);

    // The first row whose sign-in part is Part; the mail application's row when none is.
    TAppRow &RowOf(TServiceApp::TSignInPart Part);
    TCustomChromium *MailPane() const { return FRows.front().Pane; }

    void CreateControls();
    void BindEvents();
    // Lays out the controls that follow the window's size: aligned and anchored ones.
    void AlignControls();

    // What the tray and the notifications read (ITrayWindow, INotificationWindow).
    QString CellCaption(int Cell) const override;
    QString PaneAddress(int Cell) const override;

    // Each pane's events.
    void PaneLoadStart(TAppRow &Row, TCefWindowHandle Browser);
    void PaneLoadEnd(TAppRow &Row, TCefWindowHandle Browser, int HttpStatusCode);
    void PaneTitleChange(TAppRow &Row, TCefWindowHandle Browser, const QString &Title);
    // A page of a pane was to show a web page that is not the provider's: the user's browser shows it,
    // and the status bar says so if it cannot be started.
    void PaneOpenOutside(const QString &Address);
    // A page of the provider asks for the camera, the microphone or the screen: the user is asked once per
    // site and kind for the program's run.
    bool PaneMediaAccessRequest(const QString &Site, TCustomChromium::TMediaAccess What);

    // The window's caption: Caption, and the account's name for any but the default account.
    void ShowCaption(const QString &Caption);
    // The engine's cache folder as an absolute path; the record of unfinished downloads is kept there too.
    QString CacheFolder() const;

    // Load progress.
    void SetUpStatusBar();
    void StatusBar1DrawPanel(TStatusBar *StatusBar, int Panel, const QRect &Rect);
    // The end of every load-end handler: a visible pane's load end stops a running indicator.
    void ProgressStep(const TCustomChromium *Pane);
    // Stops and clears the indicator.
    void FinalizeProgressBar();

    // The side menu's cells: the pointer over one lights it (the menu does), a click or Ctrl+digit chooses it.
    void CellClick(TAppRow &Row);
    // Ctrl+1 .. : the cell's click, while the menu is shown.
    void CellKey(TAppRow &Row);
    void BindMenuKeys();
    // The keyboard's way through the window: Tab and F6 go from the side menu to the visible page and on to the
    // find bar when it is open; the panes hidden are never in the way.
    void BindFocusKeys();
    void FocusNextPart();
    // The index of Row in the table, which is its cell's in the side menu.
    int CellOf(const TAppRow &Row) const;

    // The page tools, each an object given the visible pane (find, zoom, print), and network recovery.
    void BindPageTools();
    void WatchNetwork();
    // The network is reachable again, or the system woke up: failed pages load again, and an unanswered
    // start-up probe is sent again.
    void NetworkReachable();
    // What NetworkReachable loads again, also after a pause when a load got no answer (loadretry.h); returns
    // whether anything was loaded again.
    bool LoadFailedAgain();
    // A pane's main-frame load ended with no answer: a retry is due (loadretry.h).
    void PaneLoadFailed();
    // The start-up probe's load has ended: HttpStatusCode 0 means it got no answer at all.
    void ProbeAnswered(int HttpStatusCode);
    // The pane the user sees, or null.
    TCustomChromium *VisiblePane() const;
    // Opens the first compose view that waits, if any.
    void OpenPendingCompose();

    IBrowserEngine &FEngine;
    const TAccount FAccount;
    IWindowHost *const FHost;
    const std::vector<TServiceApp> &FApps;
    QString FIniPath;
    TPlacement *FPlacement = nullptr;

    // Controls on the window, in creation order (later ones draw over earlier ones).
    TImage *ImgBackground;
    TImage *Image1;
    TImage *ImgOver;
    TImage *ImgReload;
    // The applications' panes, in the menu's order (mail first).
    std::vector<TAppRow> FRows;
    QProgressBar *ProgressBar1;
    TSideMenu *PanelMenu;
    TStatusBar *StatusBar1;
    QTimer *Timer1;
    TSaveDialog *SaveDialog1;
    // Asks the user before a page of the provider uses the camera, the microphone or the screen.
    TQuestion *MediaQuestion;
    // The page tools and what the system says of the network; made after the designed controls.
    TFindInPage *FFind = nullptr;
    TZoom *FZoom = nullptr;
    TPagePrinting *FPrinting = nullptr;
    TNetworkWatch *NetworkWatch1 = nullptr;
    TLoadRetry *FLoadRetry = nullptr;

    TSignIn *FSignIn;
    // The secondary panes' loads that wait for the shown page (firstloads.h).
    TFirstLoads *FFirstLoads;
    // Answers the panes' credentials requests, a proxy's through the proxy dialog (proxy.cpp).
    TProxySignIn *FCredentials = nullptr;

    // Said once in status panel 0, in place of the first empty text after start-up: why the sign-in
    // cannot be kept. Empty when there is nothing to say, or once said.
    QString FCacheNotice;
    // The user's answers to the pages' requests for devices, by site and kind, for this run.
    std::map<std::pair<QString, TCustomChromium::TMediaAccess>, bool> FMediaAnswers;
    // The compose views asked for and not opened yet.
    TComposeQueue FCompose;

    bool FProbeUnanswered = false; // the start-up probe's load failed without an answer
    QString FLastDownloadDir;      // the folder the last download was saved in

    // Controls anchored to all four sides, with their designed bounds.
    struct TAnchoredControl
    {
        QWidget *Control;
        QRect DesignBounds;
    };
    std::vector<TAnchoredControl> FAnchored;

    // Whether closing the window hides it (in the tray, or without one) instead of ending the program
    // (background.cpp).
    bool HidesOnClose() const;
    void BindQuit();
    void BindPreferences();
    QPointer<TPreferencesDialog> FPreferences;
    TBehaviour *FBehaviour = nullptr; // the host's, or the window's own child
    bool FQuitting = false;

    // The desktop outside the window: the tray icon and launcher count (tray.cpp), the pages'
    // notifications (notifications.cpp).
    TTray *FTray = nullptr; // the host's, or the window's own child
    std::unique_ptr<TPageNotifications> FNotifications;

    bool FDarkLook = false;
};

// The folder, under the working directory, where the engine keeps its cache and cookies.
inline const QString CacheFolderName = QStringLiteral("cache");

// The window's caption while a page title is shown.
inline const QString CaptionPrefix = QStringLiteral("TORVEN POSTVANE - ");

// The unit's initialisation, before the window is created: the engine keeps its cache in "cache".
void InitializeMainUnit(IBrowserEngine &Engine);
