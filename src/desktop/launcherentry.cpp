// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/launcherentry.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <QVariantMap>

TLauncherEntry::TLauncherEntry(const QDBusConnection &Bus, const QString &DesktopId)
    : FBus(Bus), FAppUri(QStringLiteral("application://") + DesktopId)
{
    // An object path may hold only letters, digits and "_": the entry's name goes in as a hash.
    const QByteArray Hash = QCryptographicHash::hash(FAppUri.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    FObjectPath = QStringLiteral("/com/canonical/unity/launcherentry/") + QString::fromLatin1(Hash);
    FWait.setSingleShot(true);
    FWait.callOnTimeout([this] { SendWanted(); });
}

TLauncherEntry::~TLauncherEntry()
{
    if (FVisible)
        Send(0, false);
}

void TLauncherEntry::SetCount(std::optional<int> Count)
{
    FWantedVisible = Count && *Count > 0;
    FWantedCount = FWantedVisible ? *Count : 0;
    // A title storm of the page would otherwise be a storm of signals to every listener on the bus.
    if (FWait.isActive())
        return;
    if (FSinceSent.isValid() && FSinceSent.elapsed() < MinInterval)
        FWait.start(int(MinInterval - FSinceSent.elapsed()));
    else
        SendWanted();
}

void TLauncherEntry::SendWanted()
{
    if (FWantedCount == FCount && FWantedVisible == FVisible)
        return;
    FSinceSent.start();
    Send(FWantedCount, FWantedVisible);
}

void TLauncherEntry::Send(qint64 Count, bool Visible)
{
    FCount = Count;
    FVisible = Visible;
    if (!FBus.isConnected())
        return;
    QDBusMessage Update = QDBusMessage::createSignal(FObjectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    const QVariantMap Properties{{QStringLiteral("count"), QVariant::fromValue(Count)},
                                 {QStringLiteral("count-visible"), Visible}};
    Update << FAppUri << Properties;
    FBus.send(Update);
}
