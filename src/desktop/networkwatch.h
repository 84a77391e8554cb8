// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QNetworkInformation>
#include <QObject>

// What the system says about the network: Reachable() when it can be reached again after it could not,
// and when the system wakes from sleep. The reachability comes from the toolkit's network information
// (its NetworkManager backend where that service runs, else the first backend that knows reachability);
// the wake-up from logind's PrepareForSleep signal on the system bus, where there is one. Both are
// signals: nothing polls while nothing happens.
class TNetworkWatch final : public QObject
{
    Q_OBJECT

public:
    explicit TNetworkWatch(QObject *Parent);

    // Where the platform's reports come in; public so that a test can report in their place.
    void ReachabilityChanged(QNetworkInformation::Reachability Reachability);

    // The name of the network information backend in use; empty when none could be loaded.
    QString Backend() const { return FBackend; }
    // Whether logind's sleep signal is being listened to.
    bool WatchesSleep() const { return FWatchesSleep; }

public slots:
    // logind's PrepareForSleep: true before the system sleeps, false when it has woken up.
    void PrepareForSleep(bool Sleeping);

signals:
    void Reachable();

private:
    static bool Reaches(QNetworkInformation::Reachability Reachability);

    QNetworkInformation::Reachability FLast = QNetworkInformation::Reachability::Unknown;
    QString FBackend;
    bool FWatchesSleep = false;
};
