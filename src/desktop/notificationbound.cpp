// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/notificationbound.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

TNotificationBound::TArrival TNotificationBound::Arrive(const QString &Key, qint64 Now)
{
    while (!FShows.empty() && Now - FShows.front() >= 1000)
        FShows.pop_front();
    if (FShows.size() >= size_t(PerSecond)) {
        // A replacement folded is off the desktop too: its earlier content is out of date.
        TArrival Folded{false, {}};
        if (const auto It = std::find(FOnDesktop.begin(), FOnDesktop.end(), Key); It != FOnDesktop.end())
            FOnDesktop.erase(It);
        ++FFolded;
        return Folded;
    }
    FShows.push_back(Now);
    TArrival Shown;
    if (const auto It = std::find(FOnDesktop.begin(), FOnDesktop.end(), Key); It != FOnDesktop.end()) {
        FOnDesktop.erase(It);
    } else if (FOnDesktop.size() >= size_t(AtOnce)) {
        Shown.Evict = FOnDesktop.front();
        FOnDesktop.pop_front();
    }
    FOnDesktop.push_back(Key);
    return Shown;
}

void TNotificationBound::Gone(const QString &Key)
{
    if (const auto It = std::find(FOnDesktop.begin(), FOnDesktop.end(), Key); It != FOnDesktop.end())
        FOnDesktop.erase(It);
}

std::optional<qint64> TNotificationBound::SummaryDue() const
{
    if (FFolded == FSent)
        return std::nullopt;
    return FLastSummary ? *FLastSummary + SummaryInterval : std::numeric_limits<qint64>::min();
}

int TNotificationBound::SummarySent(qint64 Now)
{
    FLastSummary = Now;
    FSent = FFolded;
    return FSent;
}

void TNotificationBound::SummaryClosed()
{
    FFolded = 0;
    FSent = 0;
}

QString TNotificationBound::SummaryText(int Count)
{
    // Whole sentences with the number as a placeholder, for a translation to take over as they are.
    if (Count == 1)
        return QCoreApplication::translate("TNotificationBound", "1 new notification");
    return QCoreApplication::translate("TNotificationBound", "%n new notifications", nullptr, Count);
}
