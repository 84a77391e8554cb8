// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
struct TSwitchSetting;

// How the program lives outside its window: whether closing the window leaves it running in the background
// ("Background", in the tray where there is one), whether it starts with the desktop, and whether the pages'
// notifications are held back
// ("DoNotDisturb"). Background and DoNotDisturb are kept in the settings file, section [Behaviour], read
// once at start and written at once when they change; starting with the desktop is the presence of the
// autostart entry, read each time it is asked.
class TBehaviour final : public QObject
{
    Q_OBJECT

public:
    explicit TBehaviour(const QString &SettingsFile, QObject *Parent = nullptr);
    ~TBehaviour() override;

    bool Background() const { return FBackground; }
    bool DoNotDisturb() const { return FDoNotDisturb; }
    // Whether the autostart entry is there now.
    bool Autostart() const;
    // Whether the program offers to start with the desktop: only the installed program, which has a path
    // that stays.
    bool AutostartOffered() const { return !FProgram.isEmpty(); }

    // A switch that the settings file cannot keep still holds for this run.
    void SetBackground(bool On);
    void SetDoNotDisturb(bool On);
    // Writes or removes the autostart entry; false when it could not (the entry is then as it was).
    bool SetAutostart(bool On);
    // The program at Program (an absolute path) offers to start with the desktop, as "Program --background".
    void OfferAutostart(const QString &Program);

    // Adds the three check items to Menu, and keeps them in step with the switches.
    void AddMenuItems(QMenu &Menu);

    // What the tray's tool tip says: ToolTip, and that notifications are held back while they are.
    QString ToolTip(const QString &ToolTip) const;

signals:
    void Changed();

private:
    void Store(const TSwitchSetting &Setting, bool On);
    void UpdateItems();

    QString FIniPath;
    bool FBackground = false;
    bool FDoNotDisturb = false;
    QString FProgram; // empty unless the program offers to start with the desktop
    QPointer<QAction> FBackgroundItem;
    QPointer<QAction> FAutostartItem;
    QPointer<QAction> FDoNotDisturbItem;
};

// What closing the main window does: the program ends, or the window is hidden and the program goes on.
// It goes on when the user wants it to and is not quitting, with a tray or without one: without a tray the
// window comes back from a later start (the launcher), a notification or "--preferences".
enum class TCloseOutcome { End, Hide };
TCloseOutcome CloseOutcome(bool Background, bool Quitting);
