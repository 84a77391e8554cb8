// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's one Preferences dialog: opened by Ctrl+Comma in any window (and by the tray and a later start,
// through ShowPreferences). The switches go through TBehaviour, which keeps the tray's check items in step; the colour
// scheme and the resting delay are written into the program's settings file and taken by every window at once
// (the pages take the colour scheme at the next start).

#include "window/form1.h"

#include "desktop/colorscheme.h"
#include "engine/restpolicy.h"
#include "settings/settings.h"
#include "window/behaviour.h"
#include "window/windowhost.h"
#include "widgets/preferencesdialog.h"

#include <QKeySequence>
#include <QShortcut>

#include <chrono>

namespace {

TPreferences CurrentPreferences(const TBehaviour &Behaviour, const QString &ProgramFile)
{
    const TSettingsFile File(ProgramFile);
    TPreferences Values;
    Values.Background = Behaviour.Background();
    Values.Autostart = Behaviour.Autostart();
    Values.AutostartOffered = Behaviour.AutostartOffered();
    Values.DoNotDisturb = Behaviour.DoNotDisturb();
    Values.ColorScheme = ReadColorSchemeChoice(ProgramFile);
    Values.RestMinutes = int(File.Read(Settings::RestHiddenAfter).count());
    return Values;
}

} // namespace

void TForm1::BindPreferences()
{
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this), &QShortcut::activated, this,
            &TForm1::ShowPreferences);
}

void TForm1::ShowPreferences()
{
    // One dialog for the program: every window of every account asks for the same one. It holds only what the
    // program's settings file keeps for all accounts ([Behaviour], [Appearance], [Memory] of pv.ini), so it is
    // no account's; it stands over the window that asked for it last, and goes with that window.
    QPointer<TPreferencesDialog> &Slot = FHost ? FHost->PreferencesDialog() : FPreferences;
    if (Slot && Slot->parentWidget() != this)
        Slot->setParent(this, Slot->windowFlags());
    if (!Slot) {
        Slot = new TPreferencesDialog(this);
        Slot->setAttribute(Qt::WA_DeleteOnClose);
        TPreferencesDialog *Dialog = Slot;
        // What the dialog's changes reach lives as long as the program's windows do, not this window only: the
        // dialog may move to another window. Without a host this window is the program's only one and the
        // dialog its child.
        TBehaviour *Behaviour = FBehaviour;
        IWindowHost *Host = FHost;
        const QPointer<TForm1> Only = FHost ? nullptr : this;
        const QString ProgramFile = ProgramSettingsFile();
        const auto Refresh = [Dialog, Behaviour, ProgramFile] {
            Dialog->Show(CurrentPreferences(*Behaviour, ProgramFile));
        };
        connect(Dialog, &TPreferencesDialog::backgroundChanged, Dialog,
                [Behaviour](bool On) { Behaviour->SetBackground(On); });
        connect(Dialog, &TPreferencesDialog::doNotDisturbChanged, Dialog,
                [Behaviour](bool On) { Behaviour->SetDoNotDisturb(On); });
        connect(Dialog, &TPreferencesDialog::autostartChanged, Dialog, [Behaviour, Refresh](bool On) {
            if (!Behaviour->SetAutostart(On))
                Refresh();
        });
        // The tray's check items change the switches too: the dialog follows them.
        connect(Behaviour, &TBehaviour::Changed, Dialog, Refresh);
        connect(Dialog, &TPreferencesDialog::colorSchemeChanged, Dialog,
                [Host, Only, ProgramFile](TColorSchemeChoice Choice) {
                    TSettingsFile File(ProgramFile);
                    File.Write(Settings::ColorScheme, int(Choice));
                    File.Save();
                    if (Host)
                        Host->ColorSchemeChosen(int(Choice));
                    else if (Only && Choice != TColorSchemeChoice::System)
                        Only->SetDarkLook(Choice == TColorSchemeChoice::Dark);
                });
        connect(Dialog, &TPreferencesDialog::restMinutesChanged, Dialog, [Host, Only, ProgramFile](int Minutes) {
            TSettingsFile File(ProgramFile);
            File.Write(Settings::RestHiddenAfter, std::chrono::minutes(Minutes));
            File.Save();
            if (Host)
                Host->RestDelayChanged();
            else if (Only)
                Only->RestHiddenPanes();
        });
        Refresh();
    }
    Slot->show();
    Slot->raise();
    Slot->activateWindow();
}
