#pragma once

#include <QString>

// The Chromium switches the program starts its engine with, followed by FromEnvironment (the contents of
// QTWEBENGINE_CHROMIUM_FLAGS), so that switches given there win where the two disagree.
QString EngineFlags(const QString &FromEnvironment);

// Puts EngineFlags() into QTWEBENGINE_CHROMIUM_FLAGS, where the engine reads its switches when it starts.
// Call it before the engine's first profile is made; calling it again changes nothing.
void ApplyEngineFlags();
