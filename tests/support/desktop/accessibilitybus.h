// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// The desktop's real accessibility stack on the process's session bus: at-spi2-core's bus launcher
// (org.a11y.Bus), the accessibility bus it starts, and the registry that bus starts on demand. Start it after
// the private session bus (TPrivateBus), before the program.
class TAccessibilityBus
{
public:
    TAccessibilityBus() = default;
    ~TAccessibilityBus();
    TAccessibilityBus(const TAccessibilityBus &) = delete;
    TAccessibilityBus &operator=(const TAccessibilityBus &) = delete;

    // Starts the launcher and waits until its accessibility bus answers; false, with ErrorString(), on failure.
    [[nodiscard]] bool Start();
    // Ends the launcher, its bus and the registry.
    void Stop();
    // What an assistive technology sets when it starts (org.a11y.Status IsEnabled); false when it was refused.
    bool SetEnabled(bool On) const;
    QString Address() const { return FAddress; }
    QString ErrorString() const { return FError; }

private:
    QProcess FLauncher;
    QString FAddress;
    QString FError;
};

// One object on the accessibility bus: the connection that serves it, and its path.
struct TAtspiNode
{
    QString Service;
    QString Path;
    bool operator==(const TAtspiNode &) const = default;
};

// A client of the accessibility bus that reads what a screen reader reads (org.a11y.atspi.*): the
// applications the registry knows, and each object's role, name, states, children and actions.
class TAtspiClient
{
public:
    explicit TAtspiClient(const QString &Address);
    ~TAtspiClient();
    TAtspiClient(const TAtspiClient &) = delete;
    TAtspiClient &operator=(const TAtspiClient &) = delete;

    bool Connected() const { return FBus.isConnected(); }
    // The applications' root objects, as the registry lists them.
    QList<TAtspiNode> Applications() const;
    // The root of the application that process Pid serves; none while it has not joined.
    std::optional<TAtspiNode> ApplicationOf(qint64 Pid) const;
    QList<TAtspiNode> Children(const TAtspiNode &Node) const;
    QString RoleName(const TAtspiNode &Node) const; // "page tab", "frame", "document web", ...
    QString Name(const TAtspiNode &Node) const;
    // Whether the object has state State (AtspiStateType: 23 selected, 12 focused, ...).
    bool HasState(const TAtspiNode &Node, int State) const;
    QStringList ActionNames(const TAtspiNode &Node) const;
    bool DoAction(const TAtspiNode &Node, int Index) const;
    // The objects under From, From itself included, whose role is Role (and name Name, unless null), depth
    // first down to MaxDepth levels.
    QList<TAtspiNode> FindAll(const TAtspiNode &From, const QString &Role, const QString &Name = QString(),
                              int MaxDepth = 40) const;
    // Every name under From whose role is Role, in the order of the tree.
    QStringList NamesOf(const TAtspiNode &From, const QString &Role, int MaxDepth = 40) const;

    static constexpr int StateFocused = 12, StateSelected = 23, StateShowing = 25;

private:
    QDBusConnection FBus;
    QString FConnectionName;
};
