// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accountwindows.h"

#include "engine/browserengine.h"
#include "platform/activationtoken.h"
#include "window/behaviour.h"
#include "window/form1.h"
#include "window/placement.h"
#include "window/tray.h"

#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>

TAccountWindows::TAccountWindows(TEngineMaker MakeEngine, const QDBusConnection &Bus, QObject *Parent)
    : QObject(Parent), FMakeEngine(std::move(MakeEngine)), FBehaviour(new TBehaviour(ChooseIniPath(), this)),
      FTray(new TTray(*FBehaviour, Bus, this))
{
    FTray->OnQuit = [this] { QuitAll(); };
    // The program ends with its last account's window, not with the last window on the screen: the others
    // may be in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
}

TAccountWindows::~TAccountWindows()
{
    // The windows and their panes go first; each engine shuts down after them.
    FClosed.clear();
    FWindows.clear();
    FEngines.clear();
}

TForm1 *TAccountWindows::Window(const TAccount &Account) const
{
    const auto It = FWindows.find(Account.Name);
    return It == FWindows.end() ? nullptr : It->second.get();
}

TForm1 &TAccountWindows::Show(const TAccount &Account, bool Background, const QString &ActivationToken)
{
    if (TForm1 *Open = Window(Account)) {
        if (!Background)
            Open->BringToFront(ActivationToken);
        return *Open;
    }
    auto &Engine = FEngines[Account.Name];
    if (!Engine) {
        try {
            Engine = FMakeEngine(Account);
        } catch (...) {
            FEngines.erase(Account.Name);
            throw;
        }
    }
    auto Made = std::make_unique<TForm1>(*Engine, Account, this);
    TForm1 &Window = *Made;
    FWindows[Account.Name] = std::move(Made);
    connect(&Window, &TForm1::windowClosed, this, [this, Name = Account.Name] { Closed(Name); });
    Window.SetDarkLook(FDark);
    // "--background" keeps the window hidden, in the tray where there is one; without one the user gets it
    // back from a later start or a notification, as after closing it with the switch on.
    if (Background) {
        Window.RunInBackground();
    } else {
        PrepareActivation(ActivationToken, QGuiApplication::platformName());
        Window.show();
    }
    emit windowOpened(&Window);
    return Window;
}

void TAccountWindows::SetDarkLook(bool Dark)
{
    FDark = Dark;
    for (const auto &[Name, Window] : FWindows)
        Window->SetDarkLook(Dark);
}

bool TAccountWindows::OthersOpen(const QWidget &Window) const
{
    for (const auto &[Name, Open] : FWindows)
        if (Open.get() != &Window)
            return true;
    return false;
}

void TAccountWindows::QuitAll()
{
    FQuitting = true;
    for (const auto &[Name, Window] : FWindows)
        Window->Quit();
    QCoreApplication::quit();
}

void TAccountWindows::ColorSchemeChosen(int Choice)
{
    if (OnColorSchemeChosen)
        OnColorSchemeChosen(Choice);
}

void TAccountWindows::RestDelayChanged()
{
    for (const auto &[Name, Window] : FWindows)
        Window->RestHiddenPanes();
}

void TAccountWindows::Closed(const QString &Account)
{
    if (FQuitting)
        return;
    const auto It = FWindows.find(Account);
    if (It == FWindows.end())
        return;
    // The window goes once its close has been handled; its engine profile stays for a later start.
    FClosed.push_back(std::move(It->second));
    FWindows.erase(It);
    QMetaObject::invokeMethod(
        this, [this] { FClosed.clear(); }, Qt::QueuedConnection);
    if (FWindows.empty())
        QCoreApplication::quit();
}
