// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/behaviour.h"

#include "desktop/autostart.h"
#include "settings/settings.h"

#include <QAction>
#include <QMenu>

TCloseOutcome CloseOutcome(bool Background, bool Quitting)
{
    return Background && !Quitting ? TCloseOutcome::Hide : TCloseOutcome::End;
}

TBehaviour::TBehaviour(const QString &SettingsFile, QObject *Parent) : QObject(Parent), FIniPath(SettingsFile)
{
    const TSettingsFile Settings(FIniPath);
    FBackground = Settings.Read(Settings::Background);
    FDoNotDisturb = Settings.Read(Settings::DoNotDisturb);
}

TBehaviour::~TBehaviour() = default;

bool TBehaviour::Autostart() const { return Autostart::Present(); }

void TBehaviour::SetBackground(bool On)
{
    if (On != FBackground) {
        FBackground = On;
        Store(Settings::Background, On);
    }
    UpdateItems();
    emit Changed();
}

void TBehaviour::SetDoNotDisturb(bool On)
{
    if (On != FDoNotDisturb) {
        FDoNotDisturb = On;
        Store(Settings::DoNotDisturb, On);
    }
    UpdateItems();
    emit Changed();
}

bool TBehaviour::SetAutostart(bool On)
{
    const QString Problem = !On ? Autostart::Remove()
        : FProgram.isEmpty()    ? QStringLiteral("this program does not start with the desktop")
                                : Autostart::Write(FProgram);
    if (!Problem.isEmpty())
        qWarning("postvane: cannot change the autostart entry %s: %s", qPrintable(Autostart::EntryPath()),
                 qPrintable(Problem));
    // The file says what holds; the settings file keeps a note of it for the user to read.
    Store(Settings::Autostart, Autostart());
    UpdateItems();
    emit Changed();
    return Problem.isEmpty();
}

void TBehaviour::OfferAutostart(const QString &Program)
{
    FProgram = Program;
    UpdateItems();
    emit Changed();
}

void TBehaviour::Store(const TSwitchSetting &Setting, bool On)
{
    // Nothing else in the file changes; a file that cannot be written keeps the switch for this run only.
    try {
        TSettingsFile Settings(FIniPath);
        Settings.Write(Setting, On);
        Settings.Save();
    } catch (const std::exception &) {}
}

void TBehaviour::AddMenuItems(QMenu &Menu)
{
    const auto Add = [&Menu](const QString &Text, const char *Name) {
        QAction *Item = Menu.addAction(Text);
        Item->setObjectName(QLatin1String(Name));
        Item->setCheckable(true);
        return Item;
    };
    FBackgroundItem = Add(tr("Keep running in the background"), "TrayBackground");
    FAutostartItem = Add(tr("Start with the desktop"), "TrayAutostart");
    FDoNotDisturbItem = Add(tr("Do not disturb"), "TrayDoNotDisturb");
    connect(FBackgroundItem, &QAction::triggered, this, &TBehaviour::SetBackground);
    connect(FAutostartItem, &QAction::triggered, this, [this](bool On) { SetAutostart(On); });
    connect(FDoNotDisturbItem, &QAction::triggered, this, &TBehaviour::SetDoNotDisturb);
    // The autostart entry may have been removed by hand since: the menu reads it as it opens.
    connect(&Menu, &QMenu::aboutToShow, this, &TBehaviour::UpdateItems);
    UpdateItems();
}

void TBehaviour::UpdateItems()
{
    if (FBackgroundItem)
        FBackgroundItem->setChecked(FBackground);
    if (FAutostartItem) {
        FAutostartItem->setVisible(AutostartOffered());
        FAutostartItem->setChecked(AutostartOffered() && Autostart());
    }
    if (FDoNotDisturbItem)
        FDoNotDisturbItem->setChecked(FDoNotDisturb);
}

QString TBehaviour::ToolTip(const QString &ToolTip) const
{
    return FDoNotDisturb ? tr("%1 - do not disturb").arg(ToolTip) : ToolTip;
}
