#pragma once

#include "desktop/launcherentry.h"

#include <QIcon>
#include <QObject>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class TForm1;

// The unread count outside the window, and a way back into it: an icon in the desktop's tray (where the
// desktop has one; the toolkit puts it there when a tray appears later) and the count on the program's
// launcher. The count comes from the titles of the mail pane's own page; nothing here runs while nothing
// changes.
class TTray final : public QObject
{
    Q_OBJECT

public:
    TTray(TForm1 &Window, const QDBusConnection &Bus);
    ~TTray() override;

    // A title that the mail pane's own page (not a pop-up's) reported.
    void MailTitleChange(const QString &Title);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowCount();
    // The pane entries follow the menu cells: their labels, and the last three only in the signed-in look.
    void UpdateMenu();

    TForm1 &FWindow;
    std::unique_ptr<QMenu> FMenu;
    QSystemTrayIcon *FIcon; // a child of the window, as its other controls

    std::array<QAction *, 4> FPaneActions{};
    TLauncherEntry FLauncher;
    std::optional<int> FCount;
    bool FCountShown = false;
};

// The program's icon with Count drawn on it when above zero (more than 99 as "99+"), at the sizes trays
// ask for.
QIcon CountedIcon(const QIcon &AppIcon, std::optional<int> Count);
// "TORVEN Postvane - N unread"; only the program's name while the count is unknown.
QString CountToolTip(std::optional<int> Count);
