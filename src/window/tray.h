#pragma once

#include "desktop/launcherentry.h"

#include <QIcon>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;
class ITrayWindow;
class TBehaviour;
class TSignIn;

// The unread count outside the window, and a way back into it: an icon in the desktop's tray (where the
// desktop has one; the toolkit puts it there when a tray appears later) and the count on the program's
// launcher. The count comes from the titles of the mail pane's own page; nothing here runs while nothing
// changes.
class TTray final : public QObject
{
    Q_OBJECT

public:
    // The icon lives on Window; the menu's entries follow Front's cells and the sign-in, its switches are
    // Behaviour's, and its Quit ends the program through Front.
    TTray(QWidget &Window, ITrayWindow &Front, const TSignIn &SignIn, TBehaviour &Behaviour,
          const QDBusConnection &Bus);
    ~TTray() override;

    // A title that the mail pane's own page (not a pop-up's) reported.
    void MailTitleChange(const QString &Title);

private:
    void ShowCount();
    // The pane entries follow the menu cells: their labels, and the last three only in the signed-in look.
    void UpdateMenu();

    QWidget &FWindow;
    ITrayWindow &FFront;
    const TSignIn &FSignIn;
    TBehaviour &FBehaviour;
    std::unique_ptr<QMenu> FMenu;
    QSystemTrayIcon *FIcon; // a child of the window, as its other controls

    std::vector<QAction *> FPaneActions;
    TLauncherEntry FLauncher;
    std::optional<int> FCount;
    bool FCountShown = false;
};

// The program's icon with Count drawn on it when above zero (more than 99 as "99+"), at the sizes trays
// ask for.
QIcon CountedIcon(const QIcon &AppIcon, std::optional<int> Count);
// "TORVEN Postvane - N unread"; only the program's name while the count is unknown.
QString CountToolTip(std::optional<int> Count);
