// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDBusPendingCall>
#include <optional>

class QDBusConnection;

// Whether the session has an assistive technology active (a screen reader, a magnifier, ...): the
// accessibility bus's status (org.a11y.Status: IsEnabled or ScreenReaderEnabled), or the toolkit forced
// accessible (QT_LINUX_ACCESSIBILITY_ALWAYS_ON). The question goes out when the object is made and the answer
// is awaited at most TimeoutMs from then, so that it is asked beside the program's other start-up waits; a
// bus that does not answer, or answers anything else, counts as none active.
class TAccessibilityStatus
{
public:
    TAccessibilityStatus(const QDBusConnection &Bus, int TimeoutMs);

    bool Active();

private:
    bool FForced;
    std::optional<QDBusPendingCall> FCall; // none when the bus was not asked
};

// What the engine is told at its start about the pages' accessibility tree, through the variable
// QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY. Qt WebEngine before 6.6 builds the tree only when the variable is set
// (to anything); later ones follow the toolkit's own accessibility and take "0" as off.
enum class TPageAccessibility {
    Leave,  // the variable stays as it is
    Enable, // set to "1"
    Disable // removed
};
// QtVersion as QT_VERSION; UserSetting the variable's value as the user set it (null: not set).
TPageAccessibility PageAccessibilityFor(int QtVersion, const QByteArray &UserSetting, bool AssistiveTechnology);
