// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Timers of hidden pages. The engine lets a hidden page's timers wake it once a second at most, and, once the
// page has been hidden a while (five minutes on Qt 6.4, one minute for a loaded page on 6.8), only once a
// minute: a hidden mail page would see new mail, and a hidden calendar page give its reminders, up to a minute
// late. The engine is started without that second step (Chromium's intensive wake-up throttling), for every
// page of the process: hidden pages keep their once-a-second timers, and the pages that may rest (contacts,
// tasks) still give up their timers when they are frozen after the rest delay (TPaneRest).
namespace HiddenPageTimers {

// The feature the engine is started without.
inline const QString Feature = QStringLiteral("IntensiveWakeUpThrottling");

// Flags (the text of QTWEBENGINE_CHROMIUM_FLAGS) with Feature among the disabled features: added to the last
// --disable-features switch there is (the engine reads only the last), or as a switch of its own at the end.
// Flags that name Feature already, disabled or enabled, are the user's choice and stay as they are.
QString KeepingTimers(const QString &Flags);

// Puts KeepingTimers into QTWEBENGINE_CHROMIUM_FLAGS. Call it before the engine starts.
void Prepare();

} // namespace HiddenPageTimers
