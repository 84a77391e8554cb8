// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/notificationbound.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

class QDBusPendingCallWatcher;

// The desktop's notification service (org.freedesktop.Notifications on the session bus) as the program
// uses it. The caller knows each notification by a key of its own choosing; the service's ids stay in
// here. Every call to the service is asynchronous, so a missing, starting or hung service never holds up
// the program; with no service (or no bus at all) nothing is shown and nothing is reported, except to
// the caller through OnClosed. The notifications come in groups (the program's applications), each held
// to TNotificationBound's bounds: a group's oldest notification makes way for a new one over the bound,
// and a flood is folded into the group's summary notification; the caller hears of either as a close.
class TDesktopNotifications final : public QObject
{
    Q_OBJECT

public:
    // What every notification of the program carries.
    struct TSender
    {
        QString AppName;       // the program's name
        QString DesktopEntry;  // its desktop entry, without ".desktop"
        QImage Icon;           // its icon
        QString SummaryPrefix; // put before every summary (the account's "work: "); empty for none
    };

    TDesktopNotifications(const QDBusConnection &Bus, TSender Sender, QObject *Parent = nullptr);
    ~TDesktopNotifications() override;

    // Shows Summary and Body (plain text) under Key, in Group, with the "default" action; a notification
    // shown earlier under the same Key is replaced in place. Keys beginning with U+0001 are the summaries'.
    void Show(const QString &Key, const QString &Summary, const QString &Body, int Group = 0);
    // Takes the notification under Key off the desktop, if there is one. OnClosed does not follow.
    void Withdraw(const QString &Key);

    // The user chose the notification under Key (its default action). ActivationToken is the token the service
    // sent with the click (its ActivationToken signal, before ActionInvoked; ValidActivationToken), or empty.
    std::function<void(const QString &Key, const QString &ActivationToken)> OnActivated;
    // The notification under Key has gone without Withdraw: the user or the desktop closed it, or it
    // could not be shown. Called from the event loop, never from within Show or Withdraw.
    std::function<void(const QString &Key)> OnClosed;
    // The user chose the summary notification of Group; ActivationToken as for OnActivated.
    std::function<void(int Group, const QString &ActivationToken)> OnSummaryActivated;

private slots:
    void ActivationToken(uint Id, const QString &Token);
    void ActionInvoked(uint Id, const QString &ActionKey);
    void NotificationClosed(uint Id, uint Reason);

private:
    struct TEntry
    {
        quint64 Serial = 0;   // tells this entry from a later one under the same key
        uint Id = 0;          // the service's id, once it has answered
        bool Waiting = false; // a call about this entry is under way
        bool Pending = false; // its latest content has not been sent yet
        bool IsSummary = false;
        int Group = 0;
        QString Summary;
        QString Body;
    };

    // The service's signals and its answers reach the program by different ways, so a signal about a
    // notification can come before the answer that gave it its id: such signals are kept until the
    // answers under way are in.
    struct TEarlySignal
    {
        uint Id;
        bool Closed;   // closed; otherwise its default action chosen
        QString Token; // the activation token that came with the choice
    };
    bool AnyWaiting() const;
    std::vector<TEarlySignal> TakeEarly(uint Id);

    void AskCapabilities();
    void SendPending();
    void Notify(const QString &Key, TEntry &Entry);
    void NotifyAnswered(const QString &Key, quint64 Serial, QDBusPendingCallWatcher *Call);
    void CloseOnService(uint Id);
    void Gone(const QString &Key);
    // Takes the notification under Key off the desktop, and reports it closed.
    void Drop(const QString &Key);
    void Activate(const QString &Key, const QString &ActivationToken);
    void Put(const QString &Key, int Group, bool IsSummary, const QString &Summary, const QString &Body);
    void SendSummaries();

    QDBusConnection FBus;
    TSender FSender;
    enum class TCapabilities { Unknown, Asking, Known } FCapabilities = TCapabilities::Unknown;
    bool FBodyMarkup = false;
    quint64 FLastSerial = 0;
    std::map<QString, TEntry> FEntries;
    std::map<uint, QString> FKeys; // by the service's id
    std::vector<TEarlySignal> FEarly;
    // The activation token the service sent last, for the notification of that id: it goes with that
    // notification's next ActionInvoked, whichever action that is, and with no other.
    uint FTokenId = 0;
    QString FToken;
    std::map<int, TNotificationBound> FBounds; // by group
    QElapsedTimer FClock;
    QTimer FSummaryTimer;
};
