// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/colorscheme.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// What the Preferences dialog shows and changes.
struct TPreferences
{
    bool Background = false;
    bool Autostart = false;
    bool AutostartOffered = false; // only then can "Start with the desktop" be switched
    bool DoNotDisturb = false;
    TColorSchemeChoice ColorScheme = TColorSchemeChoice::System;
    int RestMinutes = 10; // how long a hidden application waits before it rests; 0: never
};

// The program's preferences, in one window: the tray menu's three switches (same texts), the colour scheme
// (System, Light, Dark; the window's own parts follow at once, the pages at the next start, as the dialog
// says) and the resting delay of hidden applications (off, or 1 to MaxRestMinutes minutes). Every change is
// signalled at once, for its owner to apply and keep; nothing waits for the dialog to close. Keyboard-usable:
// every control has its mnemonic, Escape and Close close it.
class TPreferencesDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TPreferencesDialog(QWidget *Parent);

    static constexpr int MaxRestMinutes = 24 * 60;

    // Shows Values without signalling them (as they are now, also when they changed elsewhere).
    void Show(const TPreferences &Values);
    TPreferences Values() const;

signals:
    void backgroundChanged(bool On);
    void autostartChanged(bool On);
    void doNotDisturbChanged(bool On);
    void colorSchemeChanged(TColorSchemeChoice Choice);
    void restMinutesChanged(int Minutes); // 0: never

private:
    void RestChanged();

    QCheckBox *FBackground;
    QCheckBox *FAutostart;
    QCheckBox *FDoNotDisturb;
    QComboBox *FColorScheme;
    QLabel *FColorSchemeNote;
    QCheckBox *FRest;
    QSpinBox *FRestMinutes;
    bool FAutostartOffered = false;
};
