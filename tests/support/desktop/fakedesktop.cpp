// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// A fake desktop for the tests, served on the session bus it is started on (DBUS_SESSION_BUS_ADDRESS):
// a notification service (org.freedesktop.Notifications) that records every call it gets, and a dock
// that records the launcher entries' Update signals. The test reads the record and makes the service
// emit its signals through org.postvane.FakeDesktop at /FakeDesktop. Prints "ready" once it owns its
// names; ends on SIGTERM or when its standard input closes.
//
// With --logind it is the system's login manager instead (org.freedesktop.login1, for a bus that stands in
// for the system bus): FakeDesktop's Sleep(true) and Sleep(false) emit PrepareForSleep as a suspend and a
// wake-up do.

#include "servinguntilinputcloses.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <set>

namespace {

// What a hint holds, as JSON; the image as "<width>x<height>", or "bad" when its bytes do not fit.
QJsonValue HintValue(const QVariant &Value)
{
    if (Value.canConvert<QDBusArgument>()) {
        const QDBusArgument Image = Value.value<QDBusArgument>();
        int Width = 0, Height = 0, Stride = 0, Bits = 0, Channels = 0;
        bool Alpha = false;
        QByteArray Data;
        Image.beginStructure();
        Image >> Width >> Height >> Stride >> Alpha >> Bits >> Channels >> Data;
        Image.endStructure();
        const bool Fits = Bits == 8 && Channels == (Alpha ? 4 : 3) && Stride >= Width * Channels &&
            Data.size() == qsizetype(Stride) * Height;
        return Fits ? QStringLiteral("%1x%2").arg(Width).arg(Height) : QStringLiteral("bad");
    }
    return QJsonValue::fromVariant(Value);
}

} // namespace

class TRecord
{
public:
    QJsonArray Entries;
};

class TNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit TNotificationServer(TRecord &Record) : FRecord(Record) {}

public slots:
    QStringList GetCapabilities()
    {
        return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
    }

    uint Notify(const QString &AppName, uint ReplacesId, const QString &AppIcon, const QString &Summary,
                const QString &Body, const QStringList &Actions, const QVariantMap &Hints, int ExpireTimeout)
    {
        const uint Id = ReplacesId && FShown.count(ReplacesId) ? ReplacesId : ++FLastId;
        FShown.insert(Id);
        QJsonObject HintsRecord;
        for (auto It = Hints.begin(); It != Hints.end(); ++It)
            HintsRecord.insert(It.key(), HintValue(It.value()));
        FRecord.Entries.append(QJsonObject{{"call", "Notify"},
                                           {"id", qint64(Id)},
                                           {"app", AppName},
                                           {"replaces", qint64(ReplacesId)},
                                           {"icon", AppIcon},
                                           {"summary", Summary},
                                           {"body", Body},
                                           {"actions", QJsonArray::fromStringList(Actions)},
                                           {"hints", HintsRecord},
                                           {"expire", ExpireTimeout}});
        // As a service in do-not-disturb mode does: the notification is closed before its id is even out.
        if (CloseAtOnce) {
            FShown.erase(Id);
            emit NotificationClosed(Id, 1);
        }
        return Id;
    }

    void CloseNotification(uint Id)
    {
        FRecord.Entries.append(QJsonObject{{"call", "CloseNotification"}, {"id", qint64(Id)}});
        // As a real service does: a closed notification is reported closed, reason 3 (closed by a call).
        if (FShown.erase(Id))
            emit NotificationClosed(Id, 3);
    }

    QString GetServerInformation(QString &Vendor, QString &Version, QString &SpecVersion)
    {
        Vendor = QStringLiteral("postvane tests");
        Version = QStringLiteral("1");
        SpecVersion = QStringLiteral("1.2");
        return QStringLiteral("fake desktop");
    }

public:
    // For the control interface.
    bool CloseAtOnce = false;
    void Close(uint Id, uint Reason)
    {
        FShown.erase(Id);
        emit NotificationClosed(Id, Reason);
    }

signals:
    void NotificationClosed(uint Id, uint Reason);
    void ActionInvoked(uint Id, const QString &ActionKey);
    void ActivationToken(uint Id, const QString &Token);

private:
    TRecord &FRecord;
    uint FLastId = 0;
    std::set<uint> FShown;
};

class TControl : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.postvane.FakeDesktop")

public:
    TControl(TRecord &Record, TNotificationServer &Server) : FRecord(Record), FServer(Server) {}

public slots:
    // Everything recorded so far, oldest first, as a JSON array.
    QString Record() { return QString::fromUtf8(QJsonDocument(FRecord.Entries).toJson(QJsonDocument::Compact)); }
    // The same, emptied in the same step: a reader that takes the record now and then misses no entry.
    QString Take()
    {
        const QString Taken = Record();
        FRecord.Entries = QJsonArray();
        return Taken;
    }
    void Clear() { FRecord.Entries = QJsonArray(); }
    // The user chose an action of notification Id.
    void InvokeAction(uint Id, const QString &ActionKey) { emit FServer.ActionInvoked(Id, ActionKey); }
    // The same, with the activation token for it first, as a service sends one before ActionInvoked.
    void InvokeActionWithToken(uint Id, const QString &ActionKey, const QString &Token)
    {
        emit FServer.ActivationToken(Id, Token);
        emit FServer.ActionInvoked(Id, ActionKey);
    }
    // The user dismissed notification Id (reason 2).
    void Dismiss(uint Id) { FServer.Close(Id, 2); }
    // From now on every notification is closed as soon as it is shown, before its id is answered.
    void SetCloseAtOnce(bool On) { FServer.CloseAtOnce = On; }

    // The dock's ear: a launcher entry's Update signal.
    void Update(const QString &AppUri, const QVariantMap &Properties, const QDBusMessage &Message)
    {
        QJsonObject Entry{{"signal", "Update"}, {"path", Message.path()}, {"uri", AppUri}};
        for (auto It = Properties.begin(); It != Properties.end(); ++It)
            Entry.insert(It.key(), QJsonValue::fromVariant(It.value()));
        Entry.insert("count-type", QString::fromLatin1(Properties.value("count").typeName()));
        FRecord.Entries.append(Entry);
    }

private:
    TRecord &FRecord;
    TNotificationServer &FServer;
};

class TLoginManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

signals:
    void PrepareForSleep(bool Start);
};

class TLoginControl : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.postvane.FakeDesktop")

public:
    explicit TLoginControl(TLoginManager &Manager) : FManager(Manager) {}

public slots:
    // The system is about to sleep (true) or has woken up (false).
    void Sleep(bool Start) { emit FManager.PrepareForSleep(Start); }

private:
    TLoginManager &FManager;
};

int ServeLogin(QCoreApplication &App, QDBusConnection &Bus)
{
    TLoginManager Manager;
    TLoginControl Control(Manager);
    if (!Bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &Manager, QDBusConnection::ExportAllSignals) ||
        !Bus.registerObject(QStringLiteral("/FakeDesktop"), &Control, QDBusConnection::ExportAllSlots) ||
        !Bus.registerService(QStringLiteral("org.freedesktop.login1")) ||
        !Bus.registerService(QStringLiteral("org.postvane.FakeDesktop"))) {
        std::fprintf(stderr, "fakedesktop: cannot serve: %s\n", qPrintable(Bus.lastError().message()));
        return 1;
    }
    return ServeUntilInputCloses(App);
}

int main(int argc, char *argv[])
{
    QCoreApplication App(argc, argv);
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected()) {
        std::fprintf(stderr, "fakedesktop: no session bus: %s\n", qPrintable(Bus.lastError().message()));
        return 1;
    }
    if (App.arguments().contains(QStringLiteral("--logind")))
        return ServeLogin(App, Bus);
    TRecord Record;
    TNotificationServer Server(Record);
    TControl Control(Record, Server);
    const auto Everything = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals;
    if (!Bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &Server, Everything) ||
        !Bus.registerObject(QStringLiteral("/FakeDesktop"), &Control, QDBusConnection::ExportAllSlots) ||
        !Bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                     QStringLiteral("Update"), &Control, SLOT(Update(QString, QVariantMap, QDBusMessage))) ||
        !Bus.registerService(QStringLiteral("org.freedesktop.Notifications")) ||
        !Bus.registerService(QStringLiteral("org.postvane.FakeDesktop"))) {
        std::fprintf(stderr, "fakedesktop: cannot serve: %s\n", qPrintable(Bus.lastError().message()));
        return 1;
    }
    return ServeUntilInputCloses(App);
}

#include "fakedesktop.moc"
