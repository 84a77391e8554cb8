// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/restpolicy.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

// One of the provider's applications as the window shows it: a pane, a cell of the side menu, an entry of
// the tray menu, a zoom setting, a key. The window builds one row of controls per entry, in this order
// (the menu's, top to bottom); another application is one more entry and its picture.
struct TServiceApp
{
    // The part the application's pane plays in telling whether the user is signed in.
    enum class TSignInPart {
        SignInPage, // the pane of the signed-out look: the service shows its sign-in page there
        Probe,      // the pane that asks the service at start-up whether the user is signed in
        Watch,      // a pane sent back to the sign-in page means the user has signed out
        None,
    };

    const char *Id;        // "mail": the cell's control names are built from it (imgMail1, TrayMail, ...)
    const char *PaneName;  // the pane's control name
    const char *LabelName; // the cell label's control name
    const char *Caption;   // the cell's label, in English, Spanish and Catalan
    const char *CaptionSpanish;
    const char *CaptionCatalan;
    QString (*Address)(); // where the pane shows the application
    const char *SettingsKey;
    Qt::Key Shortcut; // with Ctrl: the cell's click
    TSignInPart SignInPart;

    // The menu cell in the side menu: its bounds, its icon's top-left corner and picture, how opaque its
    // dimmed icon is (0..255), and its label's bounds.
    QRect CellBounds;
    QPoint IconAt;
    QImage (*Icon)();
    int DimmedOpacity;
    QRect LabelBounds;
    // The pane's designed bounds, and where it comes in the order the panes are created (the first one
    // starts the engine; later ones lie over earlier ones).
    QRect PaneBounds;
    int CreationOrder;
    // What the pane's page may give up while hidden (engine/restpolicy.h).
    TPageApplication Page;

    // The control names built from Id: Prefix + Id + Suffix, with Id capitalised.
    QString Name(const char *Prefix, const char *Suffix = "") const;
};

// The applications, in the menu's order. The first one is the mail application: the pane of the
// signed-out look, where mail is composed and downloads are saved, and whose titles carry the unread count.
const std::vector<TServiceApp> &ServiceApps();
