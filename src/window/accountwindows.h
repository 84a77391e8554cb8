// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/account.h"
#include "window/windowhost.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class IBrowserEngine;
class QDBusConnection;
class TBehaviour;
class TForm1;
class TTray;

// The program's windows, one per account, in one process: each account's window over the engine profile
// of its own (one engine, one profile per account), all sharing one tray icon and the switches of the
// default account's settings file. A window closed while others are open goes, with its panes; the program
// ends when the last one closes (where the switches keep it running in the background, it stays hidden instead).
class TAccountWindows final : public QObject, public IWindowHost
{
    Q_OBJECT

public:
    // Makes the engine (its profile) of an account, set up but not started; throws EEngineError with the
    // reason, for the user, when the account cannot be used.
    using TEngineMaker = std::function<std::unique_ptr<IBrowserEngine>(const TAccount &Account)>;

    TAccountWindows(TEngineMaker MakeEngine, const QDBusConnection &Bus, QObject *Parent = nullptr);
    ~TAccountWindows() override;

    // Brings Account's window to the user: an open one comes forward (unless Background: then nothing
    // changes), a new one is made with its engine profile and shown as at the program's start (hidden for
    // Background, in the tray where there is one: TForm1::RunInBackground). ActivationToken (empty for
    // none) is shown to the window system for that raise or first showing. Returns the window; throws
    // EEngineError when it cannot be made (its engine, or its folder, cannot be used).
    TForm1 &Show(const TAccount &Account, bool Background, const QString &ActivationToken = QString());
    // The open window of Account, or null.
    TForm1 *Window(const TAccount &Account) const;
    int Count() const { return static_cast<int>(FWindows.size()); }

    // The dark look (true) or the light one, for every window, now and to come.
    void SetDarkLook(bool Dark);

    TBehaviour &Behaviour() override { return *FBehaviour; }
    TTray &Tray() override { return *FTray; }
    bool OthersOpen(const QWidget &Window) const override;
    void QuitAll() override;
    void ColorSchemeChosen(int Choice) override;
    void RestDelayChanged() override;
    QPointer<TPreferencesDialog> &PreferencesDialog() override { return FPreferences; }
    // Applies a colour scheme chosen in the Preferences dialog to the look (the program's TColorScheme).
    std::function<void(int Choice)> OnColorSchemeChosen;

signals:
    // A window was made; Window is shown already.
    void windowOpened(TForm1 *Window);

private:
    void Closed(const QString &Account);

    TEngineMaker FMakeEngine;
    // Declared before the windows: the engines outlive them, the tray and the switches outlive both.
    TBehaviour *FBehaviour;
    TTray *FTray;
    std::map<QString, std::unique_ptr<IBrowserEngine>> FEngines; // by account name, kept for the program's run
    std::map<QString, std::unique_ptr<TForm1>> FWindows;         // the open windows, by account name
    std::vector<std::unique_ptr<TForm1>> FClosed;                // closed, to go once their close is handled
    QPointer<TPreferencesDialog> FPreferences;                   // a child of the window it stands over
    bool FDark = false;
    bool FQuitting = false;
};
