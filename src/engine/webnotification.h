// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <memory>

// A notification that a page raised (the web's Notification API), as the engine hands it to the window.
// The window keeps the object for as long as the notification is shown.
class IWebNotification
{
public:
    virtual ~IWebNotification() = default;

    // The origin of the page that raised it, "https://host" (with ":port" where not the scheme's own).
    virtual QString Origin() const = 0;
    virtual QString Title() const = 0;
    virtual QString Message() const = 0;
    // A notification with the same origin and tag as an earlier one takes its place; empty for none.
    virtual QString Tag() const = 0;

    // The notification is on screen: the page hears its "show" event.
    virtual void Shown() = 0;
    // The user clicked it: the page hears its "click" event.
    virtual void Clicked() = 0;
    // It was closed outside the page (by the user, or it expired): the page hears its "close" event.
    virtual void Closed() = 0;

    // The page withdrew it (or the engine replaced it); set by the window.
    std::function<void()> OnWithdrawn;
};

// Receives every notification the pages raise.
using TNotificationPresenter = std::function<void(std::unique_ptr<IWebNotification> Notification)>;
