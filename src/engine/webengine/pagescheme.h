#pragma once

#include <QString>

// What the pages' prefers-color-scheme answers. Qt WebEngine 6.8 follows the toolkit's style hints, which the
// program's colour scheme keeps in step, at start and while it runs. Older engines tell the pages only
// Chromium's own preference, which a switch sets when the engine starts and which then holds until the
// next start.
namespace PageColorScheme {

// The engine switch that gives the pages the dark (or the light) preference; empty where the engine needs
// none.
QString StartSwitch(bool Dark);
// Puts StartSwitch in front of the switches in QTWEBENGINE_CHROMIUM_FLAGS, where a switch of the user's own
// with the same name wins over it. Call it before the engine starts.
void Prepare(bool Dark);

} // namespace PageColorScheme
