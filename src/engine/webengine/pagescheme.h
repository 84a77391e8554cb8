// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the pages' prefers-color-scheme answers. The engines tell the pages Chromium's own preference, which a
// switch sets when the engine starts and which then holds until the next start (the toolkit's colour scheme,
// which the program keeps in step on Qt 6.8, reaches neither the first page of a start nor a running page).

namespace PageColorScheme {

// The engine switch that gives the pages the dark (or the light) preference.
QString StartSwitch(bool Dark);
// Puts StartSwitch in front of the switches in QTWEBENGINE_CHROMIUM_FLAGS, where a switch of the user's own
// with the same name wins over it. Call it before the engine starts.
void Prepare(bool Dark);

} // namespace PageColorScheme
