// SPDX-FileCopyrightText: 2027 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/loadretry.h"

#include <algorithm>

TLoadRetry::TLoadRetry(std::function<bool()> Retry, QObject *Parent, std::chrono::milliseconds First,
                       std::chrono::milliseconds Longest)
    : QObject(Parent), FRetry(std::move(Retry)), FFirst(First), FLongest(std::max(First, Longest)), FPause(First)
{
    FTimer.setSingleShot(true);
    // Seconds to minutes apart: the system may bundle the wake-up with others'.
    FTimer.setTimerType(Qt::CoarseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TLoadRetry::Retry);
}

void TLoadRetry::Failed()
{
    if (!FTimer.isActive())
        FTimer.start(FPause);
}

void TLoadRetry::Reset()
{
    FTimer.stop();
    FPause = FFirst;
}

void TLoadRetry::Retry()
{
    // Set first: a retry that fails again calls Failed, which then waits the longer pause.
    FPause = std::min(FPause * 2, FLongest);
    if (!FRetry())
        FPause = FFirst;
}
