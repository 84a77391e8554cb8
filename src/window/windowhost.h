// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>

class QWidget;
class TBehaviour;
class TPreferencesDialog;
class TTray;

// What a window of one account sees of the program that holds the windows of every account
// (accountwindows.h): the switches and the tray all windows share, and whether it is the last window.
// A window without a host is the program's only one and keeps these itself.
class IWindowHost
{
public:
    virtual TBehaviour &Behaviour() = 0;
    virtual TTray &Tray() = 0;
    // Whether other windows than Window are open (shown or in the tray): closing Window then closes it
    // only, whatever the switches say.
    virtual bool OthersOpen(const QWidget &Window) const = 0;
    // Ends the program: every window's placement is saved as closing it saves it.
    virtual void QuitAll() = 0;
    // The Preferences dialog changed the colour scheme, or the resting delay, in the program's settings file:
    // every window takes it where it can.
    virtual void ColorSchemeChosen(int Choice) = 0; // a TColorSchemeChoice
    virtual void RestDelayChanged() = 0;
    // The program's one Preferences dialog while it is open (null otherwise), whichever window it stands over.
    virtual QPointer<TPreferencesDialog> &PreferencesDialog() = 0;

protected:
    ~IWindowHost() = default;
};
