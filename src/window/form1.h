#pragma once

#include "engine/customchromium.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <vector>

class IBrowserEngine;
class QMoveEvent;
class QLabel;
class QProgressBar;
class QPrinter;
class QTimer;
class TFindBar;
class TImage;
class TNetworkWatch;
class TPageNotifications;
class TPrintDialog;
class TProxyDialog;
class TQuestion;
class TSaveDialog;
class TStatusBar;
class TBehaviour;
class TTray;

// The window system's command message: which command, and the system's own bits in the low four.
struct TWMSysCommand
{
    quint32 CmdType;
};
inline constexpr quint32 SC_MINIMIZE = 0xF020;
inline constexpr quint32 SC_MAXIMIZE = 0xF030;
inline constexpr quint32 SC_CLOSE = 0xF060;
inline constexpr quint32 SC_RESTORE = 0xF120;

// The main window. Its controls keep their designer names; its behaviour lives in its handlers, each
// concern in a file of its own (layout, start-up, panes, sign-in, menu, progress, placement, language,
// downloads).
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Builds every control, creating the panes through Engine, then runs FormCreate.
    explicit TForm1(IBrowserEngine &Engine, QWidget *Parent = nullptr);
    ~TForm1() override;

    // Controls on the window, in creation order (later ones draw over earlier ones).
    TImage *ImgBackground;
    TImage *Image1;
    TImage *ImgOver;
    TImage *ImgReload;
    // The four panes, one per application.
    TCustomChromium *crm4; // tasks
    TCustomChromium *crm1; // mail: the one pane shown while signed out
    TCustomChromium *crm2; // calendar; at start the sign-in probe, sent to the mail feed
    TCustomChromium *crm3; // contacts
    QProgressBar *ProgressBar1;
    QWidget *PanelMenu;
    TStatusBar *StatusBar1;
    QTimer *Timer1;
    TSaveDialog *SaveDialog1;
    // Asks the user before a page of the provider uses the camera, the microphone or the screen.
    TQuestion *MediaQuestion;
    // The find bar over the visible pane, the print and proxy sign-in dialogs, and what the system says
    // of the network; made after the designed controls.
    TFindBar *FindBar1 = nullptr;
    TPrintDialog *PrintDialog1 = nullptr;
    TProxyDialog *ProxyDialog1 = nullptr;
    TNetworkWatch *NetworkWatch1 = nullptr;

    // Controls inside PanelMenu, in creation order. Each menu cell is a stack of layers, named by
    // application and number: 1 = the normal background, 2 = the selected background, 3 = the transparent
    // hit area on top that takes the mouse; Icon = the bright icon (selected or pointed at), Icon2 = the
    // dimmed icon; lbl = the cell's label.
    TImage *imgCalendar1;
    TImage *imgCalendar2;
    TImage *imgCalendarIcon;
    TImage *imgContacts1;
    TImage *imgContacts2;
    TImage *imgContactsIcon;
    TImage *imgMail1;
    TImage *imgMail2;
    TImage *imgMailIcon;
    TImage *imgTasks1;
    TImage *imgTasks2;
    TImage *imgTasksIcon;
    QLabel *lblCalendar;
    QLabel *lblContacts;
    QLabel *LblMail;
    QLabel *lblTasks;
    TImage *imgCalendarIcon2;
    TImage *imgContactsIcon2;
    TImage *imgMailIcon2;
    TImage *imgTasksIcon2;
    TImage *imgCalendar3;
    TImage *imgContacts3;
    TImage *imgMail3;
    TImage *imgTasks3;
    QLabel *lblversion;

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
    // signed-out look (background strip, no menu, only the mail pane).
    void ShowPanels();
    void HidePanels();

    // Pane events.
    void crm1LoadStart(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame);
    void crm2LoadStart(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame);
    void crm3LoadStart(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame);
    void crm4LoadStart(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame);
    void crm1LoadEnd(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                     int httpStatusCode, bool &Result);
    void crm2LoadEnd(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                     int httpStatusCode, bool &Result);
    void crm3LoadEnd(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                     int httpStatusCode, bool &Result);
    void crm4LoadEnd(TCustomChromium *Sender, const ICefBrowserRef &browser, const ICefFrameRef &frame,
                     int httpStatusCode, bool &Result);
    void crm2AuthCredentials(TCustomChromium *Sender, const ICefBrowserRef &browser, bool isProxy, int Port,
                             const QString &host, const QString &realm, const QString &scheme, QString &username,
                             QString &password, bool &Result);
    void crm1TitleChange(TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &title, bool &Result);
    void crm2TitleChange(TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &title, bool &Result);
    void crm3TitleChange(TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &title, bool &Result);
    void crm4TitleChange(TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &title, bool &Result);
    // A response of the mail pane (or of its pop-ups) is to be saved: asks where, and hands the engine a
    // sink writing there.
    void crm1GetDownloadHandler(TCustomChromium *Sender, const ICefBrowserRef &browser, const QString &mimeType,
                                const QString &fileName, qint64 contentLength, ICefDownloadHandlerRef &handler,
                                bool &Result);

    // A page of a pane was to show a web page that is not the provider's: the user's browser shows it,
    // and the status bar says so if it cannot be started.
    void PaneOpenOutside(TCustomChromium *Sender, const QString &Address);
    // Writes to a mailto: address in the mail application's compose view, in the mail pane: at once when
    // the user is signed in, otherwise once the sign-in is done.
    void ComposeMail(const QString &Mailto);
    // A page of the provider asks for the camera, the microphone or the screen: the user is asked once per
    // site and kind for the program's run.
    void PaneMediaAccessRequest(TCustomChromium *Sender, const QString &Site, TCustomChromium::TMediaAccess What,
                                bool &Result);

    // Side menu events.
    void imgMail3MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void imgCalendar3MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void imgContacts3MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void imgTasks3MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void imgMail3MouseLeave(QObject *Sender);
    void imgCalendar3MouseLeave(QObject *Sender);
    void imgContacts3MouseLeave(QObject *Sender);
    void imgTasks3MouseLeave(QObject *Sender);
    void imgMail3Click(QObject *Sender);
    void imgCalendar3Click(QObject *Sender);
    void imgContacts3Click(QObject *Sender);
    void imgTasks3Click(QObject *Sender);
    void ImgReloadMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void ImgReloadMouseLeave(QObject *Sender);
    void ImgReloadClick(QObject *Sender);

    // Find in page (Ctrl+F): opens the find bar over the visible pane, or selects its text when it is open.
    void ShowFindBar();
    // Zoom of the visible pane: +1 a step in, -1 a step out, 0 back to 100 %; kept in the settings file.
    void ZoomVisiblePane(int Direction);
    // Asks where to print, then prints the page of the browser Browser in Pane (Ctrl+P, window.print()).
    void PrintPage(TCustomChromium *Pane, TCefWindowHandle Browser);
    // A pane's credentials request: a proxy's is answered with what the user gives; a server's is declined.
    void PaneAuthCredentials(TCustomChromium *Sender, const ICefBrowserRef &browser, bool isProxy, int Port,
                             const QString &host, const QString &realm, const QString &scheme, QString &username,
                             QString &password, bool &Result);
    // The network is reachable again, or the system woke up: failed pages load again, and an unanswered
    // start-up probe is sent again.
    void NetworkReachable();

    // Load progress.
    void StatusBar1DrawPanel(TStatusBar *StatusBar, int Panel, const QRect &Rect);
    void Timer1Timer(QObject *Sender);
    // Stops and clears the indicator.
    void FinalizeProgressBar();

    // Coming back from the desktop (the tray icon, a notification): raises and activates the window,
    // restoring it if minimised; shows the pane of menu cell Cell as a click on that cell does, and in the
    // signed-out look the mail pane.
    void BringToFront();
    void ShowCellPane(int Cell);

    // The dark look (true) or the light one for the window's own parts and every dialog (look.cpp).
    void SetDarkLook(bool Dark);
    // Life outside the window (background.cpp): the switches of the tray's menu, and the way to end the
    // program whatever they say (the tray's Quit, Ctrl+Q, the session ending): the placement is saved as
    // closing saves it, also while the window is hidden.
    TBehaviour &Behaviour() const { return *FBehaviour; }
    void Quit();

protected:
    bool event(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void CreateControls();
    void BindEvents();
    // Lays out the controls that follow the window's size: aligned and anchored ones.
    void AlignControls();

    void PaneTitleChange(const TCustomChromium *Pane, QString &Title, const QString &title);

    // Chooses the settings file and applies the stored placement.
    void LoadPlacement();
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

    void SetUpStatusBar();
    void PaneLoadStart(const TCustomChromium *Pane, const ICefBrowserRef &browser, const ICefFrameRef &frame);
    // The end of every load-end handler: a visible pane's load end stops a running indicator.
    void ProgressStep(const TCustomChromium *Pane);

    // A menu cell's layers that change, with its pane and the pane's stored title. The normal background
    // and the hit area never change.
    struct TMenuCell
    {
        TImage *Selected;
        TImage *Icon;
        QLabel *Label;
        TImage *Icon2;
        TCustomChromium *Pane;
        const QString *Title;
    };
    // Mail, Calendar, Contacts, Tasks: top to bottom, and the order in which panes are tested.
    std::array<TMenuCell, 4> MenuCells() const;
    void SetStartingMenuLook();
    void CellMouseMove(int Cell);
    void CellMouseLeave(int Cell);
    void CellClick(int Cell);
    // Ctrl+1..Ctrl+4: the cell's click, while the menu is shown.
    void CellKey(int Cell);
    void BindMenuKeys();

    // Page tools and network recovery, each in a file of its own (find, zoom, print, proxy, network).
    void BindFind();
    void BindZoom();
    void RestoreZoom();
    // Lets the hidden panes rest after the delay the settings file gives ([Memory] RestHiddenAfter).
    void RestHiddenPanes();
    void BindPrint();
    void WatchNetwork();
    // The start-up probe's load has ended: HttpStatusCode 0 means it got no answer at all.
    void ProbeAnswered(int HttpStatusCode);
    // The pane the user sees, or null.
    TCustomChromium *VisiblePane() const;
    // The find bar follows the visible pane.
    void FollowVisiblePane();
    // Opens the first compose view that waits, if any.
    void OpenPendingCompose();
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    IBrowserEngine &FEngine;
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
    // The user's answers to proxies, by proxy and realm, with the browsers the credentials were given to.
    struct TProxyAnswer
    {
        bool Declined = false;
        QElapsedTimer Since; // when the user last answered
        QString Username;
        QString Password;
        std::set<TCefWindowHandle> Given;
    };
    std::map<QString, TProxyAnswer> FProxyAnswers;
    TCefWindowHandle FProxyAsker = 0; // the page for which the proxy dialog was last opened
    void ProxyAnswered(const QString &Host, const QString &Realm, bool Given, const QString &Username,
                       const QString &Password);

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
    std::unique_ptr<TBehaviour> FBehaviour;
    bool FQuitting = false;

    // The desktop outside the window: the tray icon and launcher count (tray.cpp), the pages'
    // notifications (notifications.cpp).
    std::unique_ptr<TTray> FTray;
    std::unique_ptr<TPageNotifications> FNotifications;

    bool FDarkLook = false;
    QPalette FLightPalette; // the application's palette before the dark look replaced it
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

// Whether a pane at Address has been sent to the sign-in service.
bool BeginsWithSignInOrigin(const QString &Address);
// Whether Address carries the mark of a completed sign-in: a parameter "shva" whose value begins with "1".
bool CarriesSignInMarker(const QString &Address);

// The folder, under the working directory, where the engine keeps its cache and cookies.
inline const QString CacheFolderName = QStringLiteral("cache");

// The window's caption while a page title is shown.
inline const QString CaptionPrefix = QStringLiteral("TORVEN POSTVANE - ");

// Process-wide values of the main window's unit.
extern TForm1 *Form1;
extern std::atomic<bool> SignedIn;
extern bool FirstCheck;
extern QString IniPath;
extern QString MailTitle;
extern QString CalendarTitle;
extern QString ContactsTitle;
extern QString TasksTitle;

// The unit's initialisation, before the window is created: the engine keeps its cache in "cache",
// and the start-up probe has not run. Also returns the other values to their start values, so that a
// test can build a window afresh.
void InitializeMainUnit(IBrowserEngine &Engine);
