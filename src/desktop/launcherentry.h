// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <optional>

// The count on the program's launcher: the com.canonical.Unity.LauncherEntry signal "Update", which the
// KDE task manager and common docks read, sent for the program's desktop entry. It is a broadcast: with
// nobody listening, or no bus, nothing happens.
class TLauncherEntry
{
public:
    // DesktopId: the desktop entry's file name, "postvane.desktop".
    TLauncherEntry(const QDBusConnection &Bus, const QString &DesktopId);
    // A count still shown goes away with the program.
    ~TLauncherEntry();
    TLauncherEntry(const TLauncherEntry &) = delete;
    TLauncherEntry &operator=(const TLauncherEntry &) = delete;

    // Shows Count when it is above zero, and no count when it is zero or unknown. Sends only changes, at
    // most one every MinInterval ms: a change within that time waits, and the latest count goes out at
    // its end. At first no count is shown.
    void SetCount(std::optional<int> Count);

    static constexpr int MinInterval = 100;

    // "application://<desktop id>", as the launchers know the program.
    QString AppUri() const { return FAppUri; }
    // The object the signal comes from: the same for every run of the program.
    QString ObjectPath() const { return FObjectPath; }

private:
    void Send(qint64 Count, bool Visible);
    void SendWanted();

    QDBusConnection FBus;
    QString FAppUri;
    QString FObjectPath;
    qint64 FCount = 0; // as last sent
    bool FVisible = false;
    qint64 FWantedCount = 0; // as last set
    bool FWantedVisible = false;
    QElapsedTimer FSinceSent;
    QTimer FWait;
};
