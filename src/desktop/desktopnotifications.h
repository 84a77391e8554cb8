#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QDBusPendingCallWatcher;

// The desktop's notification service (org.freedesktop.Notifications on the session bus) as the program
// uses it. The caller knows each notification by a key of its own choosing; the service's ids stay in
// here. Every call to the service is asynchronous, so a missing, starting or hung service never holds up
// the program; with no service (or no bus at all) nothing is shown and nothing is reported, except to
// the caller through OnClosed.
class TDesktopNotifications final : public QObject
{
    Q_OBJECT

public:
    // What every notification of the program carries.
    struct TSender
    {
        QString AppName;      // the program's name
        QString DesktopEntry; // its desktop entry, without ".desktop"
        QImage Icon;          // its icon
    };

    TDesktopNotifications(const QDBusConnection &Bus, TSender Sender, QObject *Parent = nullptr);
    ~TDesktopNotifications() override;

    // Shows Summary and Body (plain text) under Key, with the "default" action; a notification shown
    // earlier under the same Key is replaced in place.
    void Show(const QString &Key, const QString &Summary, const QString &Body);
    // Takes the notification under Key off the desktop, if there is one. OnClosed does not follow.
    void Withdraw(const QString &Key);

    // The user chose the notification under Key (its default action).
    std::function<void(const QString &Key)> OnActivated;
    // The notification under Key has gone without Withdraw: the user or the desktop closed it, or it
    // could not be shown. Called from the event loop, never from within Show or Withdraw.
    std::function<void(const QString &Key)> OnClosed;

private slots:
    void ActionInvoked(uint Id, const QString &ActionKey);
    void NotificationClosed(uint Id, uint Reason);

private:
    struct TEntry
    {
        quint64 Serial = 0;   // tells this entry from a later one under the same key
        uint Id = 0;          // the service's id, once it has answered
        bool Waiting = false; // a call about this entry is under way
        bool Pending = false; // its latest content has not been sent yet
        QString Summary;
        QString Body;
    };

    // The service's signals and its answers reach the program by different ways, so a signal about a
    // notification can come before the answer that gave it its id: such signals are kept until the
    // answers under way are in.
    struct TEarlySignal
    {
        uint Id;
        bool Closed; // closed; otherwise its default action chosen
    };
    bool AnyWaiting() const;
    std::vector<TEarlySignal> TakeEarly(uint Id);

    void AskCapabilities();
    void SendPending();
    void Notify(const QString &Key, TEntry &Entry);
    void NotifyAnswered(const QString &Key, quint64 Serial, QDBusPendingCallWatcher *Call);
    void CloseOnService(uint Id);
    void Gone(const QString &Key);

    QDBusConnection FBus;
    TSender FSender;
    enum class TCapabilities { Unknown, Asking, Known } FCapabilities = TCapabilities::Unknown;
    bool FBodyMarkup = false;
    quint64 FLastSerial = 0;
    std::map<QString, TEntry> FEntries;
    std::map<uint, QString> FKeys; // by the service's id
    std::vector<TEarlySignal> FEarly;
};
