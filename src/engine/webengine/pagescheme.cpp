// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/pagescheme.h"

#include <QtGlobal>

namespace PageColorScheme {

QString StartSwitch(bool Dark)
{
    // Blink's preferred colour scheme: 0 dark, 1 light. Qt WebEngine 6.8 also takes the toolkit's colour
    // scheme, but not yet for the first page of a start, and its change while running reaches no page.
    return Dark ? QStringLiteral("--blink-settings=preferredColorScheme=0")
                : QStringLiteral("--blink-settings=preferredColorScheme=1");
}

void Prepare(bool Dark)
{
    const QString Switch = StartSwitch(Dark);
    const QString UserFlags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // The engine keeps the last of two equal switches: the user's, which come after.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            (UserFlags.isEmpty() ? Switch : Switch + QLatin1Char(' ') + UserFlags).toLocal8Bit());
}

} // namespace PageColorScheme
