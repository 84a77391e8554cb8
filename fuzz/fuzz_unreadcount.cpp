// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// UnreadCount on arbitrary page titles, which the provider's page (or anything loaded in the pane) sets: a
// count is never negative, only the part before the first " - " counts, and a plain count is read as written.
#include "fuzzcheck.h"
#include "window/unreadcount.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString Title = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const std::optional<int> Count = UnreadCount(Title);
    Check(!Count || *Count >= 0);
    // What follows the first " - " is never read.
    const qsizetype Dash = Title.indexOf(QStringLiteral(" - "));
    if (Dash >= 0)
        Check(UnreadCount(Title.left(Dash) + QStringLiteral(" - x")) == Count);
    // The input's first bytes as a count, written as the provider writes it.
    if (Size >= 4) {
        const int Number =
            int((uint32_t(Data[0]) << 24 | uint32_t(Data[1]) << 16 | uint32_t(Data[2]) << 8 | uint32_t(Data[3])) &
                0x7fffffffu);
        Check(UnreadCount(QStringLiteral("Inbox (%1) - a@example.org - Mail").arg(Number)) == Number);
    }
    return 0;
}
