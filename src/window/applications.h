// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/restpolicy.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

// One of the provider's applications as the window shows it: a pane, a cell of the side menu, an entry of
// the tray menu, a zoom setting, a key. The window builds one row of controls per entry, in this order
// (the menu's, top to bottom); another application is one more entry and its picture. Rows are written with
// the fields' names (applications.cpp), so that each number says what it is.
struct TServiceApp
{
    // The part the application's pane plays in telling whether the user is signed in.
    enum class TSignInPart {
        SignInPage, // the pane of the signed-out look: the service shows its sign-in page there
        Probe,      // the pane that asks the service at start-up whether the user is signed in
        Watch,      // a pane sent back to the sign-in page means the user has signed out
        None,
    };
    // The provider's host an application lives on (config/serviceaddresses.h).
    enum class THost { Mail, Web };

    // The cell's label, in each language of the program.
    struct TCaptions
    {
        const char *English;
        const char *Spanish;
        const char *Catalan;
    };
    // The application's menu cell, in the side menu's coordinates: its bounds, its icon's top-left corner, how
    // opaque the dimmed icon is (0..255), and its label's bounds.
    struct TCell
    {
        QRect Bounds;
        QPoint IconAt;
        int DimmedOpacity;
        QRect LabelBounds;
    };
    // The pane's designed bounds in the window, and where it comes in the order the panes are created (the
    // first one starts the engine; later ones lie over earlier ones).
    struct TPane
    {
        QRect Bounds;
        int CreationOrder;
    };

    const char *Id;        // "mail": the cell's control names are built from it (imgMail1, TrayMail, ...)
    const char *PaneName;  // the pane's control name
    const char *LabelName; // the cell label's control name
    TCaptions Caption;
    THost Host; // where the pane shows the application: Host and Path
    const char *Path;
    const char *SettingsKey; // its key in the settings file's per-application sections ([Zoom])
    Qt::Key Shortcut;        // with Ctrl: the cell's click
    TSignInPart SignInPart;
    const char *Picture; // the bright icon, 64 x 64: the picture named so in the program's resources
    TCell Cell;
    TPane Pane;
    TPageApplication Page; // what the pane's page may give up while hidden (engine/restpolicy.h)

    // The address the pane shows the application at.
    QString Address() const;
    // The control names built from Id: Prefix + Id + Suffix, with Id capitalised.
    QString Name(const char *Prefix, const char *Suffix = "") const;
};

// The applications, in the menu's order. The first one is the mail application: the pane of the
// signed-out look, where mail is composed and downloads are saved, and whose titles carry the unread count.
const std::vector<TServiceApp> &ServiceApps();

// The row of Apps whose sign-in part is Part, or null.
const TServiceApp *AppOfPart(const std::vector<TServiceApp> &Apps, TServiceApp::TSignInPart Part);
