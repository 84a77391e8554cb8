// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/desktopnotifications.h"

#include "platform/activationtoken.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <utility>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString DefaultAction = QStringLiteral("default");

// The summary of a group's folded notifications; the callers' keys never begin with U+0001.
QString SummaryKey(int Group) { return QChar(1) + QStringLiteral("summary ") + QString::number(Group); }

QDBusMessage ServiceCall(const QString &Method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, Method);
}

// The "image-data" hint: width, height, row stride, alpha, bits per sample, channels, RGBA bytes.
QDBusArgument ImageData(const QImage &Icon)
{
    const QImage Rgba = Icon.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument Data;
    Data.beginStructure();
    Data << Rgba.width() << Rgba.height() << int(Rgba.bytesPerLine()) << true << 8 << 4
         << QByteArray(reinterpret_cast<const char *>(Rgba.constBits()), Rgba.sizeInBytes());
    Data.endStructure();
    return Data;
}

} // namespace

TDesktopNotifications::TDesktopNotifications(const QDBusConnection &Bus, TSender Sender, QObject *Parent)
    : QObject(Parent), FBus(Bus), FSender(std::move(Sender))
{
    FClock.start();
    FSummaryTimer.setSingleShot(true);
    connect(&FSummaryTimer, &QTimer::timeout, this, &TDesktopNotifications::SendSummaries);
    if (!FBus.isConnected())
        return;
    // Signals from the service only, whoever owns its name now or later: another program on the bus cannot
    // choose or close the program's notifications. The toolkit asks the bus for the name's owner once,
    // here; the bus itself answers, not the service, so a hung service does not hold this up.
    FBus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this, SLOT(ActionInvoked(uint, QString)));
    FBus.connect(Service, Path, Interface, QStringLiteral("ActivationToken"), this,
                 SLOT(ActivationToken(uint, QString)));
    FBus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint)));
}

TDesktopNotifications::~TDesktopNotifications() = default;

void TDesktopNotifications::Show(const QString &Key, const QString &Summary, const QString &Body, int Group)
{
    if (FBus.isConnected()) {
        const TNotificationBound::TArrival Arrival = FBounds[Group].Arrive(Key, FClock.elapsed());
        if (!Arrival.Evict.isEmpty())
            Drop(Arrival.Evict);
        if (!Arrival.Show) {
            Drop(Key);
            SendSummaries();
            return;
        }
    }
    Put(Key, Group, false, Summary, Body);
}

void TDesktopNotifications::Put(const QString &Key, int Group, bool IsSummary, const QString &Summary,
                                const QString &Body)
{
    auto [It, New] = FEntries.try_emplace(Key);
    TEntry &Entry = It->second;
    if (New)
        Entry.Serial = ++FLastSerial;
    Entry.Group = Group;
    Entry.IsSummary = IsSummary;
    Entry.Summary = Summary;
    Entry.Body = Body;
    Entry.Pending = true;
    if (!FBus.isConnected()) {
        Gone(Key);
        return;
    }
    // While the service has not answered for this key, the latest content waits for its answer: a
    // replacement needs the id that answer brings.
    if (Entry.Waiting)
        return;
    if (FCapabilities == TCapabilities::Known)
        Notify(Key, Entry);
    else if (FCapabilities == TCapabilities::Unknown)
        AskCapabilities();
}

void TDesktopNotifications::Withdraw(const QString &Key)
{
    const auto It = FEntries.find(Key);
    if (It == FEntries.end())
        return;
    FBounds[It->second.Group].Gone(Key);
    // An entry still waiting for its id is closed when the id comes (NotifyAnswered).
    if (const uint Id = It->second.Id) {
        FKeys.erase(Id);
        CloseOnService(Id);
    }
    FEntries.erase(It);
}

void TDesktopNotifications::AskCapabilities()
{
    FCapabilities = TCapabilities::Asking;
    auto *Call = new QDBusPendingCallWatcher(FBus.asyncCall(ServiceCall(QStringLiteral("GetCapabilities"))), this);
    connect(Call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *Answer) {
        Answer->deleteLater();
        const QDBusPendingReply<QStringList> Reply = *Answer;
        // Without an answer the notifications go out as plain text all the same: if the service is
        // missing they fail quietly, and the next one asks again.
        FBodyMarkup = !Reply.isError() && Reply.value().contains(QStringLiteral("body-markup"));
        FCapabilities = Reply.isError() ? TCapabilities::Unknown : TCapabilities::Known;
        SendPending();
    });
}

void TDesktopNotifications::SendPending()
{
    for (auto &[Key, Entry] : FEntries)
        if (Entry.Pending && !Entry.Waiting)
            Notify(Key, Entry);
}

void TDesktopNotifications::Notify(const QString &Key, TEntry &Entry)
{
    Entry.Pending = false;
    Entry.Waiting = true;
    QVariantMap Hints;
    // GNOME drops notifications that do not name their desktop entry.
    Hints.insert(QStringLiteral("desktop-entry"), FSender.DesktopEntry);
    // The icon travels with the notification: the program need not be installed for it to show.
    if (!FSender.Icon.isNull())
        Hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData(FSender.Icon)));
    // A service that reads markup in the body would take a page's "<" or "&" for markup.
    const QString Body = FBodyMarkup ? Entry.Body.toHtmlEscaped() : Entry.Body;
    QDBusMessage Call = ServiceCall(QStringLiteral("Notify"));
    Call << FSender.AppName << Entry.Id << QString() << FSender.SummaryPrefix + Entry.Summary << Body
         << QStringList{DefaultAction, QCoreApplication::translate("TDesktopNotifications", "Open")} << Hints
         << qint32(-1);
    auto *Answer = new QDBusPendingCallWatcher(FBus.asyncCall(Call), this);
    connect(Answer, &QDBusPendingCallWatcher::finished, this,
            [this, Key, Serial = Entry.Serial](QDBusPendingCallWatcher *Finished) {
                Finished->deleteLater();
                NotifyAnswered(Key, Serial, Finished);
            });
}

void TDesktopNotifications::NotifyAnswered(const QString &Key, quint64 Serial, QDBusPendingCallWatcher *Call)
{
    const QDBusPendingReply<uint> Reply = *Call;
    const uint Id = Reply.isError() ? 0 : Reply.value();
    auto It = FEntries.find(Key);
    const bool Current = It != FEntries.end() && It->second.Serial == Serial;
    if (Current)
        It->second.Waiting = false;
    const std::vector<TEarlySignal> Early = TakeEarly(Id);
    if (!Current) {
        // Withdrawn (or closed on the desktop) while the service was putting it up: take it down again.
        if (Id)
            CloseOnService(Id);
        return;
    }
    if (!Id) {
        Gone(Key);
        return;
    }
    TEntry &Entry = It->second;
    if (Entry.Id != Id) {
        FKeys.erase(Entry.Id);
        Entry.Id = Id;
        FKeys[Id] = Key;
    }
    const bool Pending = Entry.Pending;
    bool Closed = false;
    for (const TEarlySignal &Signal : Early) {
        if (Signal.Closed)
            Closed = true;
        else
            Activate(Key, Signal.Token);
    }
    if (Closed) {
        Gone(Key);
        return;
    }
    if (It = FEntries.find(Key); Pending && It != FEntries.end())
        Notify(Key, It->second);
}

bool TDesktopNotifications::AnyWaiting() const
{
    for (const auto &[Key, Entry] : FEntries)
        if (Entry.Waiting)
            return true;
    return false;
}

std::vector<TDesktopNotifications::TEarlySignal> TDesktopNotifications::TakeEarly(uint Id)
{
    std::vector<TEarlySignal> Taken;
    for (auto It = FEarly.begin(); It != FEarly.end();) {
        if (It->Id == Id) {
            Taken.push_back(*It);
            It = FEarly.erase(It);
        } else {
            ++It;
        }
    }
    // Only a notification still waiting for its id can be the one an unknown id belongs to.
    if (!AnyWaiting())
        FEarly.clear();
    return Taken;
}

void TDesktopNotifications::CloseOnService(uint Id)
{
    // No answer is wanted: a notification that is gone already is no error worth hearing about.
    if (FBus.isConnected())
        FBus.send(ServiceCall(QStringLiteral("CloseNotification")) << Id);
}

void TDesktopNotifications::ActivationToken(uint Id, const QString &Token)
{
    FTokenId = Id;
    FToken = ValidActivationToken(Token);
}

void TDesktopNotifications::ActionInvoked(uint Id, const QString &ActionKey)
{
    // The token is for this action only: a service sends one before each ActionInvoked it has one for.
    const QString Token = FTokenId == Id ? std::exchange(FToken, QString()) : QString();
    if (FTokenId == Id)
        FTokenId = 0;
    if (ActionKey != DefaultAction)
        return;
    const auto It = FKeys.find(Id);
    if (It == FKeys.end()) {
        if (AnyWaiting())
            FEarly.push_back({Id, false, Token});
        return;
    }
    Activate(QString(It->second), Token);
}

void TDesktopNotifications::Activate(const QString &Key, const QString &ActivationToken)
{
    if (const auto It = FEntries.find(Key); It != FEntries.end() && It->second.IsSummary) {
        if (OnSummaryActivated)
            OnSummaryActivated(It->second.Group, ActivationToken);
    } else if (OnActivated) {
        OnActivated(Key, ActivationToken);
    }
}

void TDesktopNotifications::NotificationClosed(uint Id, uint)
{
    if (const auto It = FKeys.find(Id); It != FKeys.end())
        Gone(QString(It->second));
    else if (AnyWaiting())
        FEarly.push_back({Id, true, QString()});
}

void TDesktopNotifications::Gone(const QString &Key)
{
    if (const auto It = FEntries.find(Key); It != FEntries.end()) {
        const TEntry Entry = It->second;
        FKeys.erase(Entry.Id);
        FEntries.erase(It);
        if (Entry.IsSummary) {
            // The program's own: nobody to tell.
            FBounds[Entry.Group].SummaryClosed();
            return;
        }
        FBounds[Entry.Group].Gone(Key);
    }
    // Reported from the event loop; a notification shown meanwhile under the same key is a new one.
    QMetaObject::invokeMethod(
        this,
        [this, Key] {
            if (!FEntries.count(Key) && OnClosed)
                OnClosed(Key);
        },
        Qt::QueuedConnection);
}

void TDesktopNotifications::Drop(const QString &Key)
{
    if (const auto It = FEntries.find(Key); It != FEntries.end() && It->second.Id) {
        FKeys.erase(It->second.Id);
        CloseOnService(It->second.Id);
    }
    Gone(Key);
}

void TDesktopNotifications::SendSummaries()
{
    const qint64 Now = FClock.elapsed();
    std::optional<qint64> Next;
    for (auto &[Group, Bound] : FBounds) {
        std::optional<qint64> Due = Bound.SummaryDue();
        if (Due && *Due <= Now) {
            const int Count = Bound.SummarySent(Now);
            Put(SummaryKey(Group), Group, true, TNotificationBound::SummaryText(Count), QString());
            Due = Bound.SummaryDue();
        }
        if (Due && (!Next || *Due < *Next))
            Next = Due;
    }
    if (Next)
        FSummaryTimer.start(int(qMax<qint64>(0, *Next - Now)));
    else
        FSummaryTimer.stop();
}
