// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <deque>
#include <optional>

// How many notifications of one application reach the desktop: at most AtOnce of its own at a time and
// PerSecond shown (or replaced) in any second. A notification over the first bound takes the place of
// the application's oldest one; one over the second is folded into a single summary notification
// ("N new notifications"), which is updated at most once a second. Times are the caller's clock, in ms.
class TNotificationBound
{
public:
    static constexpr int AtOnce = 3;
    static constexpr int PerSecond = 3;
    static constexpr qint64 SummaryInterval = 1000;

    struct TArrival
    {
        bool Show = true; // false: folded into the summary, never shown on its own
        QString Evict;    // when not empty: the notification to take off the desktop first
    };

    // A notification under Key is to be shown at Now; a Key on the desktop already is replaced in place.
    TArrival Arrive(const QString &Key, qint64 Now);
    // The notification under Key has left the desktop.
    void Gone(const QString &Key);

    // When the summary is next to be shown or updated; nothing while it shows what has been folded.
    std::optional<qint64> SummaryDue() const;
    // The summary goes out at Now: the number of notifications it tells of.
    int SummarySent(qint64 Now);
    // The summary has left the desktop: later folds start a new one.
    void SummaryClosed();

    // The summary's text: "N new notifications".
    static QString SummaryText(int Count);

private:
    std::deque<QString> FOnDesktop; // oldest first
    std::deque<qint64> FShows;      // the times of the last PerSecond shows
    int FFolded = 0;                // folded since the summary was last closed
    int FSent = 0;                  // the number the summary on the desktop tells
    std::optional<qint64> FLastSummary;
};
