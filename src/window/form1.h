// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/customchromium.h"
#include "settings/account.h"
#include "window/applications.h"
#include "window/signin.h"
#include "window/windowfront.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class IBrowserEngine;
class QMoveEvent;
class QLabel;
class QPrinter;
class QProgressBar;
class QTimer;
class TFindBar;
class TImage;
class TNetworkWatch;
class TPageNotifications;
class TPrintDialog;
class TProxySignIn;
class TQuestion;
class TSaveDialog;
class TStatusBar;
class TBehaviour;
class TTray;
class IWindowHost;

// The window system's command message: which command, and the system's own bits in the low four.
struct TWMSysCommand
{
    quint32 CmdType;
};
inline constexpr quint32 SC_MINIMIZE = 0xF020;
inline constexpr quint32 SC_MAXIMIZE = 0xF030;
inline constexpr quint32 SC_CLOSE = 0xF060;
inline constexpr quint32 SC_RESTORE = 0xF120;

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
    // The window of Account, whose profile Engine has, among the windows Host holds.
    TForm1(IBrowserEngine &Engine, const TAccount &Account, IWindowHost *Host, QWidget *Parent = nullptr);
    ~TForm1() override;

    // Window events.
    void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender);
    // The window system's command: the maximise command saves the placement before the window is
    // maximised, then the window system's own handling follows.
    void WMSysCommand(TWMSysCommand &Msg);

    // Writes the window's placement into the settings file; never fails.
    void SaveIni();
    // Gives the menu labels the user's language (Spanish, Catalan), and the pages too.
    void Localize();

    // The signed-in look (menu, dark bar, the secondary panes sent to their applications) and the
    // signed-out look (background strip, no menu, only the mail pane). The sign-in decides when.
    void ShowPanels() override;
    void HidePanels() override;
    const TSignIn &SignIn() const { return *FSignIn; }

    // The sign-in handlers of the panes' events (signin.cpp); each ignores what does not concern the
    // pane's own page.
    void crm1LoadEnd(TCefWindowHandle Browser, int HttpStatusCode);
    void crm2LoadEnd(TCefWindowHandle Browser, int HttpStatusCode);
    void crm3LoadEnd(TCefWindowHandle Browser, int HttpStatusCode);
    void crm2AuthCredentials(const TCredentialsRequest &Request);
    // A response of the mail pane (or of its pop-ups) is to be saved: asks where, and returns a sink
    // writing there; none when the user cancels.
    ICefDownloadHandlerRef crm1GetDownloadHandler(const TCustomChromium::TDownloadOffer &Offer);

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
    void BringToFront() override;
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
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // One application's controls: its pane and its menu cell, a stack of layers (Normal background,
    // Selected background, the bright Icon, the Label, the dimmed Icon2, and the transparent HitArea on top
    // that takes the mouse), with the pane's last title.
    struct TAppRow
    {
        const TServiceApp *App;
        TCustomChromium *Pane;
        TImage *Normal;
        TImage *Selected;
        TImage *Icon;
        QLabel *Label;
        TImage *Icon2;
        TImage *HitArea;
        QString Title;
    };

    // The row of the application whose sign-in part is Part; the mail application's row for SignInPage.
    TAppRow &RowOf(TServiceApp::TSignInPart Part);
    TCustomChromium *MailPane() const { return FRows.front().Pane; }

    void CreateControls();
    void BindEvents();
    // Lays out the controls that follow the window's size: aligned and anchored ones.
    void AlignControls();

    // The sign-in's requests of the window (TSignIn::ILook).
    void ReloadMail() override;
    void ShowMail(bool Focus) override;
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

    // Chooses the settings file and applies the stored placement.
    void LoadPlacement();
    // The window's caption: Caption, and the account's name for any but the default account.
    void ShowCaption(const QString &Caption);
    // The engine's cache folder as an absolute path; the record of unfinished downloads is kept there too.
    QString CacheFolder() const;
    void DefaultSysCommand(const TWMSysCommand &Msg);
    // The window's bounds including its frame, in screen pixels.
    QRect OuterBounds() const;
    QSize FrameSize() const;
    void SetOuterSize(const QSize &Outer);
    // The outer bounds the window has in its normal state: while minimised or maximised, those it is
    // restored to.
    QRect RestoredOuterBounds() const;
    void TrackNormalBounds();

    // Load progress.
    void SetUpStatusBar();
    void StatusBar1DrawPanel(TStatusBar *StatusBar, int Panel, const QRect &Rect);
    // The end of every load-end handler: a visible pane's load end stops a running indicator.
    void ProgressStep(const TCustomChromium *Pane);
    // Stops and clears the indicator.
    void FinalizeProgressBar();

    // The side menu.
    void SetStartingMenuLook();
    void CellMouseMove(TAppRow &Row);
    void CellMouseLeave(TAppRow &Row);
    void CellClick(TAppRow &Row);
    // Ctrl+1 .. : the cell's click, while the menu is shown.
    void CellKey(TAppRow &Row);
    void BindMenuKeys();

    // Page tools and network recovery, each in a file of its own (find, zoom, print, network).
    void BindFind();
    // Find in page (Ctrl+F): opens the find bar over the visible pane, or selects its text when it is open.
    void ShowFindBar();
    void BindZoom();
    void RestoreZoom();
    // Zoom of the visible pane: +1 a step in, -1 a step out, 0 back to 100 %; kept in the settings file.
    void ZoomVisiblePane(int Direction);
    // Lets the hidden panes rest after the delay the settings file gives ([Memory] RestHiddenAfter).
    void RestHiddenPanes();
    void BindPrint();
    // Asks where to print, then prints the page of the browser Browser in Pane (Ctrl+P, window.print()).
    void PrintPage(TCustomChromium *Pane, TCefWindowHandle Browser);
    void WatchNetwork();
    // The network is reachable again, or the system woke up: failed pages load again, and an unanswered
    // start-up probe is sent again.
    void NetworkReachable();
    // The start-up probe's load has ended: HttpStatusCode 0 means it got no answer at all.
    void ProbeAnswered(int HttpStatusCode);
    // The pane the user sees, or null.
    TCustomChromium *VisiblePane() const;
    // The find bar follows the visible pane.
    void FollowVisiblePane();
    // Opens the first compose view that waits, if any.
    void OpenPendingCompose();

    IBrowserEngine &FEngine;
    const TAccount FAccount;
    IWindowHost *const FHost;
    QString FIniPath;

    // Controls on the window, in creation order (later ones draw over earlier ones).
    TImage *ImgBackground;
    TImage *Image1;
    TImage *ImgOver;
    TImage *ImgReload;
    // The applications' panes and menu cells, in the menu's order (mail first).
    std::vector<TAppRow> FRows;
    QProgressBar *ProgressBar1;
    QWidget *PanelMenu;
    QLabel *lblversion;
    TStatusBar *StatusBar1;
    QTimer *Timer1;
    TSaveDialog *SaveDialog1;
    // Asks the user before a page of the provider uses the camera, the microphone or the screen.
    TQuestion *MediaQuestion;
    // The find bar over the visible pane, the print dialog, and what the system says of the network; made
    // after the designed controls.
    TFindBar *FindBar1 = nullptr;
    TPrintDialog *PrintDialog1 = nullptr;
    TNetworkWatch *NetworkWatch1 = nullptr;

    TSignIn *FSignIn;
    // Answers the panes' credentials requests, a proxy's through the proxy dialog (proxy.cpp).
    TProxySignIn *FCredentials = nullptr;

    // Said once in status panel 0, in place of the first empty text after start-up: why the sign-in
    // cannot be kept. Empty when there is nothing to say, or once said.
    QString FCacheNotice;
    // The user's answers to the pages' requests for devices, by site and kind, for this run.
    std::map<std::pair<QString, TCustomChromium::TMediaAccess>, bool> FMediaAnswers;
    // The compose views asked for and not opened yet, in order: they wait for the sign-in, and for the
    // mail pane to have the one opened before them.
    QStringList FPendingCompose;
    bool FComposeOpening = false; // a compose view was opened and the mail pane has not had it yet

    TCustomChromium *FFindPane = nullptr; // the pane the find bar searches
    std::unique_ptr<QPrinter> FPrinter;   // the print under way, if any
    bool FProbeUnanswered = false;        // the start-up probe's load failed without an answer
    QString FLastDownloadDir;             // the folder the last download was saved in

    // The window state as the placement last took note of it: a maximise command is handled while the
    // window still counts as not maximised.
    Qt::WindowStates FPlacementState = Qt::WindowNoState;
    QMargins FNormalFrameMargins; // the window's frame in the normal state, as last seen
    QSize FWantedOuterSize;       // the outer size to reach once the window manager has framed the window
    QSize FRequestedClientSize;   // the client size asked for with it
    bool FMaximizing = false;
    QElapsedTimer FRecreatedMaximised; // since the native window was re-created while maximised

    // Controls anchored to all four sides, with their designed bounds.
    struct TAnchoredControl
    {
        QWidget *Control;
        QRect DesignBounds;
    };
    std::vector<TAnchoredControl> FAnchored;

    // Whether closing the window hides it in the tray instead of ending the program (background.cpp).
    bool HidesOnClose() const;
    void BindQuit();
    TBehaviour *FBehaviour = nullptr; // the host's, or the window's own child
    bool FQuitting = false;

    // The desktop outside the window: the tray icon and launcher count (tray.cpp), the pages'
    // notifications (notifications.cpp).
    TTray *FTray = nullptr; // the host's, or the window's own child
    std::unique_ptr<TPageNotifications> FNotifications;

    bool FDarkLook = false;
};

// The user's roaming application-data folder, without a trailing separator; empty when unknown.
QString GetAppDataFolder();
// The settings file: pv.ini in the program's folder under the application data when that folder exists,
// else the file beside the executable.
QString ChooseIniPath();

// The outer bounds a window takes for the placement TopLeft and Size read from the settings file, on screens
// whose available areas are Screens. StoredSides are the sides whose length the file gave; the others are the
// window's own. Bounds that fit are used exactly: each stored length between a small minimum and the landing
// screen's (the screen the window covers most, else the nearest one), and enough of the title bar on a
// screen to take hold of it. Others are brought back the way the window system restores a placement: the
// stored lengths into those limits, then the window moved as little as it takes into the landing screen.
QRect FitWindowBounds(QPoint TopLeft, QSize Size, Qt::Orientations StoredSides, const QList<QRect> &Screens);
// The zoom factor a step away from Factor in Direction (+1 in, -1 out) on the browser's scale, 25 % to
// 500 %; 1.0 for Direction 0.
qreal NextZoomFactor(qreal Factor, int Direction);

// The folder, under the working directory, where the engine keeps its cache and cookies.
inline const QString CacheFolderName = QStringLiteral("cache");

// The window's caption while a page title is shown.
inline const QString CaptionPrefix = QStringLiteral("TORVEN POSTVANE - ");

// The full path of the default account's settings file, fixed when its window is created: one file for the
// process. A named account's window keeps its own beside it (TForm1::SettingsFile).
extern QString IniPath;

// The unit's initialisation, before the window is created: the engine keeps its cache in "cache", and the
// settings file is not chosen yet. Also returns IniPath to its start value, so that a test can build a
// window afresh.
void InitializeMainUnit(IBrowserEngine &Engine);
