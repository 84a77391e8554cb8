// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/desktopnotifications.h"
#include "desktop/launcherentry.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;
class ITrayWindow;
class TBehaviour;
class TSignIn;

// The unread count outside the windows, and a way back into them: one icon in the desktop's tray (where
// the desktop has one; the toolkit puts it there when a tray appears later) and the count on the program's
// launcher, for every account's window. The counts come from the titles of each mail pane's own page; the
// icon and the launcher show their sum, the tool tip each account's. Nothing here runs while nothing changes.
//
// The menu: the accounts' windows (only while more than one is open; the default account first, then by
// name), the application entries, which act on the window the user was in last, the behaviour switches,
// Preferences… (the dialog, over the window the user was in last) and Quit.
class TTray final : public QObject
{
    Q_OBJECT

public:
    // The menu's switches are Behaviour's; its Quit calls OnQuit.
    TTray(TBehaviour &Behaviour, const QDBusConnection &Bus, QObject *Parent = nullptr);
    ~TTray() override;

    // The window of account Account (empty for the default one) joins the tray; its menu entries follow
    // its cells and its sign-in. It leaves with RemoveWindow, before it goes.
    void AddWindow(ITrayWindow &Window, const TSignIn &SignIn, const QString &Account);
    void RemoveWindow(const ITrayWindow &Window);
    // The user is now in Window: the application entries act on it.
    void WindowActivated(const ITrayWindow &Window);
    // A title that the mail pane's own page (not a pop-up's) of Window reported.
    void MailTitleChange(const ITrayWindow &Window, const QString &Title);

    // Window has left the screen and the program goes on. Where no tray is there to bring it back, the first
    // time in the run (and not while notifications are held back) a desktop notification says that the
    // program keeps running and how to get the window back; choosing it brings Window back.
    void WindowHidden(const ITrayWindow &Window);

    // The sum of the windows' known counts; unknown while no window knows its count.
    std::optional<int> Count() const;

    // Quit: the program ends, whatever the switches say.
    std::function<void()> OnQuit;

private:
    struct TEntry
    {
        ITrayWindow *Window;
        const TSignIn *SignIn;
        QString Account;
        std::optional<int> Count;
        QAction *Item; // its entry in the accounts' part of the menu
    };

    void ShowCount();
    QString ToolTip() const;
    // The window the application entries act on: the one the user was in last, else the first.
    TEntry *Target();
    // The accounts' entries, in order; the pane entries follow the target window's menu cells: their labels,
    // and the last three only in its signed-in look.
    void UpdateMenu();

    TBehaviour &FBehaviour;
    std::unique_ptr<QMenu> FMenu;
    QSystemTrayIcon *FIcon; // a child of the tray

    std::vector<TEntry> FWindows; // the default account's first, then by name
    const ITrayWindow *FLastActive = nullptr;
    QAction *FAccountsEnd; // the separator after the accounts' entries
    std::vector<QAction *> FPaneActions;
    TLauncherEntry FLauncher;
    TDesktopNotifications FNotice;              // the one that says the program keeps running without a tray
    bool FNoticeShown = false;                  // once a run
    const ITrayWindow *FNoticeWindow = nullptr; // the window it brings back
    std::optional<int> FShownCount;
    bool FCountShown = false;
};

// The program's icon with Count drawn on it when above zero (more than 99 as "99+"), at the sizes trays
// ask for (each size drawn when it is first asked for).
QIcon CountedIcon(const QIcon &AppIcon, std::optional<int> Count);
// "TORVEN Postvane - N unread"; only the program's name while the count is unknown.
QString CountToolTip(std::optional<int> Count);
// How the tray names an account: its name, or "Default account".
QString AccountCaption(const QString &Account);
