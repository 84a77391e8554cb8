// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the desktop outside the window (the tray icon, a notification) asks of the window.
class IWindowFront
{
public:
    // Raises and activates the window, restoring it if minimised. ActivationToken (empty for none) is the
    // token the desktop gave with the user's request, shown to the window system for this raise only.
    virtual void BringToFront(const QString &ActivationToken) = 0;
    // Shows the pane of menu cell Cell as a click on that cell does; in the signed-out look the mail pane.
    virtual void ShowCellPane(int Cell) = 0;

protected:
    ~IWindowFront() = default;
};

// What the tray menu shows of the window.
class ITrayWindow : public IWindowFront
{
public:
    // The label of menu cell Cell, in the user's language.
    virtual QString CellCaption(int Cell) const = 0;
    // Ends the program whatever the switches say, saving the placement as closing the window does.
    virtual void Quit() = 0;
    // Shows the program's Preferences dialog over the window, or brings it forward there.
    virtual void ShowPreferences() = 0;

protected:
    ~ITrayWindow() = default;
};

// What routing a page's notification reads of the window.
class INotificationWindow : public IWindowFront
{
public:
    // The current address of the page in the pane of menu cell Cell.
    virtual QString PaneAddress(int Cell) const = 0;

protected:
    ~INotificationWindow() = default;
};
