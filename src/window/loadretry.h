// SPDX-FileCopyrightText: 2027 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Loads that got no answer while the system reported no change of network are tried again after a pause:
// the provider out of reach for a while, or a page reloaded during a drop the system never reported, would
// otherwise leave the engine's error page in place (no new mail, no reminders) until the network changes or
// the machine wakes up. The pause doubles each time a retry finds pages still failing, from First up to
// Longest; a retry that finds nothing left to load, or a change of network (which loads the failed pages at
// once), starts it again from First. Nothing is due while every page has its answer.
class TLoadRetry final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FirstPause{15000};
    static constexpr std::chrono::milliseconds LongestPause{300000};

    // Retry loads the failed pages again and returns whether there were any.
    TLoadRetry(std::function<bool()> Retry, QObject *Parent, std::chrono::milliseconds First = FirstPause,
               std::chrono::milliseconds Longest = LongestPause);

    // A load ended with no answer: a retry is due after the pause, unless one is due already.
    void Failed();
    // The failed pages were loaded again for another reason (the network came back, a wake-up): the pause
    // starts again from the first, and no retry is due until a load fails again.
    void Reset();

    bool Due() const { return FTimer.isActive(); }
    std::chrono::milliseconds Pause() const { return FPause; }

private:
    void Retry();

    std::function<bool()> FRetry;
    const std::chrono::milliseconds FFirst;
    const std::chrono::milliseconds FLongest;
    std::chrono::milliseconds FPause;
    QTimer FTimer;
};
