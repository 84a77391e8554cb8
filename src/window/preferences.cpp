// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The Preferences dialog of the window: opened by Ctrl+Comma (and by the tray and a later start, through
// ShowPreferences). The switches go through TBehaviour, which keeps the tray's check items in step; the colour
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
    if (!FPreferences) {
        FPreferences = new TPreferencesDialog(this);
        FPreferences->setAttribute(Qt::WA_DeleteOnClose);
        TPreferencesDialog *Dialog = FPreferences;
        const auto Refresh = [this, Dialog] { Dialog->Show(CurrentPreferences(*FBehaviour, ProgramSettingsFile())); };
        connect(Dialog, &TPreferencesDialog::backgroundChanged, this,
                [this](bool On) { FBehaviour->SetBackground(On); });
        connect(Dialog, &TPreferencesDialog::doNotDisturbChanged, this,
                [this](bool On) { FBehaviour->SetDoNotDisturb(On); });
        connect(Dialog, &TPreferencesDialog::autostartChanged, this, [this, Refresh](bool On) {
            if (!FBehaviour->SetAutostart(On))
                Refresh();
        });
        // The tray's check items change the switches too: the dialog follows them.
        connect(FBehaviour, &TBehaviour::Changed, Dialog, Refresh);
        connect(Dialog, &TPreferencesDialog::colorSchemeChanged, this, [this](TColorSchemeChoice Choice) {
            TSettingsFile File(ProgramSettingsFile());
            File.Write(Settings::ColorScheme, int(Choice));
            File.Save();
            if (FHost)
                FHost->ColorSchemeChosen(int(Choice));
            else if (Choice != TColorSchemeChoice::System)
                SetDarkLook(Choice == TColorSchemeChoice::Dark);
        });
        connect(Dialog, &TPreferencesDialog::restMinutesChanged, this, [this](int Minutes) {
            TSettingsFile File(ProgramSettingsFile());
            File.Write(Settings::RestHiddenAfter, std::chrono::minutes(Minutes));
            File.Save();
            if (FHost)
                FHost->RestDelayChanged();
            else
                RestHiddenPanes();
        });
        Refresh();
    }
    FPreferences->show();
    FPreferences->raise();
    FPreferences->activateWindow();
}
