// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The compose views asked for (mailto: addresses handed over, links in the pages) and not opened yet, in
// order. They wait for the sign-in, and each for the mail pane to have the one opened before it: Opening
// says one was taken and the pane has not had it yet. The queue holds at most Capacity views: a flood of
// requests cannot put the window, or a real request after it, minutes behind; those over it are dropped.
class TComposeQueue
{
public:
    static constexpr int Capacity = 16;

    // Adds the compose view at Address; false when the queue is full and it was dropped.
    bool Add(const QString &Address);
    // The next view to open, taken off the queue; none when none waits. Either way, Opening says whether one
    // was taken.
    std::optional<QString> TakeNext();
    bool Opening() const { return FOpening; }
    int Waiting() const { return static_cast<int>(FWaiting.size()); }

private:
    QStringList FWaiting;
    bool FOpening = false;
};
