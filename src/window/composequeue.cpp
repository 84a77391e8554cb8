// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/composequeue.h"

bool TComposeQueue::Add(const QString &Address)
{
    if (FWaiting.size() >= Capacity)
        return false;
    FWaiting << Address;
    return true;
}

std::optional<QString> TComposeQueue::TakeNext()
{
    FOpening = !FWaiting.isEmpty();
    if (!FOpening)
        return std::nullopt;
    return FWaiting.takeFirst();
}
