// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/networkwatch.h"

#include <QDBusConnection>

TNetworkWatch::TNetworkWatch(QObject *Parent) : QObject(Parent)
{
    if (QNetworkInformation::loadBackendByName(u"networkmanager") ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        QNetworkInformation *Information = QNetworkInformation::instance();
        FBackend = Information->backendName();
        FLast = Information->reachability();
        connect(Information, &QNetworkInformation::reachabilityChanged, this, &TNetworkWatch::ReachabilityChanged);
    }
    FWatchesSleep = QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(PrepareForSleep(bool)));
}

bool TNetworkWatch::Reaches(QNetworkInformation::Reachability Reachability)
{
    // A network short of the internet (a portal still to pass, say) is worth a try as well.
    return Reachability == QNetworkInformation::Reachability::Online ||
        Reachability == QNetworkInformation::Reachability::Site;
}

void TNetworkWatch::ReachabilityChanged(QNetworkInformation::Reachability Reachability)
{
    const bool Before = Reaches(FLast);
    FLast = Reachability;
    if (Reaches(Reachability) && !Before)
        emit Reachable();
}

void TNetworkWatch::PrepareForSleep(bool Sleeping)
{
    if (!Sleeping)
        emit Reachable();
}
