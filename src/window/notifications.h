// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/desktopnotifications.h"
#include "engine/webnotification.h"

#include <functional>
#include <map>
#include <memory>

class IBrowserEngine;
class INotificationWindow;

// The pages' notifications on the desktop's notification service. A notification comes back to the pane
// it came from: choosing it on the desktop brings the window to the front (with the activation token the
// service sent with the click, where it sends one) and shows that pane as a click on its menu cell does (in
// the signed-out look, the mail pane).
//
// Which pane it came from: the engine tells only the origin of the page that raised it. It belongs to the
// first pane, in the menu's order (mail, calendar, contacts, tasks), whose current page has that origin
// when the notification arrives, and to the mail pane when none has. So a notification of the tasks
// application, which shares the mail host, leads to the mail pane, and one of the contacts application
// to the calendar pane while that shows the calendar.
//
// The notifications of a named account's window begin their summary with the account's name ("work: "), so
// that the user tells the accounts apart; the default account's are as the pages raise them.
//
// Each pane's notifications are one group on the desktop, with its bounds against a page's flood: the
// pane's summary notification ("N new notifications") leads to the pane too.
class TPageNotifications final
{
public:
    TPageNotifications(INotificationWindow &Window, IBrowserEngine &Engine, const QDBusConnection &Bus,
                       const QString &Account = QString());
    ~TPageNotifications();
    TPageNotifications(const TPageNotifications &) = delete;
    TPageNotifications &operator=(const TPageNotifications &) = delete;

    // The menu cell (0 mail, 1 calendar, ...) of the pane that a notification from Origin belongs to.
    int SourceCell(const QString &Origin) const;

    // Whether notifications are held back (do not disturb): each is then closed for its page at once, as
    // when the desktop has no notification service, and nothing reaches the desktop.
    std::function<bool()> Muted;

private:
    void Present(std::unique_ptr<IWebNotification> Notification);
    void Activated(const QString &Key, const QString &ActivationToken);
    void Closed(const QString &Key);

    struct TShown
    {
        std::unique_ptr<IWebNotification> Notification;
        int Cell;
    };

    INotificationWindow &FWindow;
    IBrowserEngine &FEngine;
    TDesktopNotifications FDesktop;
    std::map<QString, TShown> FShown; // by key: origin and tag, or a number of its own when untagged
    quint64 FUntagged = 0;
};
