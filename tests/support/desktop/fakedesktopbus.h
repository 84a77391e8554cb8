// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A D-Bus session bus of the test's own (dbus-daemon), made the process's session bus. Its configuration
// names no service folders, so that nothing installed on the machine is started on demand: a name is on
// this bus only if the test put it there. Start it before anything in the process touches the session
// bus (the toolkit connects once, to the bus named then).
class TPrivateBus
{
public:
    TPrivateBus() = default;
    ~TPrivateBus();
    TPrivateBus(const TPrivateBus &) = delete;
    TPrivateBus &operator=(const TPrivateBus &) = delete;

    // Starts the bus and points DBUS_SESSION_BUS_ADDRESS at it; false, with ErrorString(), on failure.
    [[nodiscard]] bool Start();
    void Stop();
    QString Address() const { return FAddress; }
    QString ErrorString() const { return FError; }

private:
    QTemporaryDir FDir;
    QProcess FDaemon;
    QString FAddress;
    QString FError;
};

// The fake desktop (fakedesktop.cpp) on the process's session bus: a notification service that records
// what it is asked, and a dock that records launcher counts. The test talks to it over the bus.
class TFakeDesktop
{
public:
    TFakeDesktop() = default;
    ~TFakeDesktop();
    TFakeDesktop(const TFakeDesktop &) = delete;
    TFakeDesktop &operator=(const TFakeDesktop &) = delete;

    // Starts it and waits until it owns its names.
    [[nodiscard]] bool Start();
    // Ends it; its names leave the bus.
    void Stop();
    bool Running() const { return FProcess.state() == QProcess::Running; }

    // Everything recorded since the start or the last Clear(), oldest first.
    QJsonArray Record() const;
    // The recorded entries whose "call" or "signal" is Name.
    QJsonArray Entries(const QString &Name) const;
    QJsonObject LastEntry(const QString &Name) const { return Entries(Name).last().toObject(); }
    void Clear() const;
    // The user chooses an action of notification Id; with ActivationToken (not null), the service sends it
    // (ActivationToken) before the action (ActionInvoked), as a service does that has one.
    void InvokeAction(uint Id, const QString &ActionKey = QStringLiteral("default"),
                      const QString &ActivationToken = QString()) const;
    // The user dismisses notification Id.
    void Dismiss(uint Id) const;
    // The service closes every notification from now on as soon as it shows it (do not disturb).
    void SetCloseAtOnce(bool On) const;

private:
    QProcess FProcess;
};

// The fake desktop portal (fakeportal.cpp) on the process's session bus, with the appearance setting's
// color-scheme: 0 no preference, 1 dark, 2 light.
class TFakePortal
{
public:
    TFakePortal() = default;
    ~TFakePortal();
    TFakePortal(const TFakePortal &) = delete;
    TFakePortal &operator=(const TFakePortal &) = delete;

    // Starts it with Scheme as the desktop's preference and waits until it owns its names.
    [[nodiscard]] bool Start(uint Scheme = 0);
    void Stop();
    // The user switches: the portal's value changes and it emits SettingChanged.
    void SetColorScheme(uint Scheme) const;

private:
    QProcess FProcess;
};
