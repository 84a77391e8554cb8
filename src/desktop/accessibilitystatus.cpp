// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/accessibilitystatus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

// Asks over D-Bus whether assistive technology is in use, and decides what the page engine is
// told. The constructor sends the question without blocking; Active() waits for the reply, and
// PageAccessibilityFor() weighs such a result against the Qt version and the user's setting.
TAccessibilityStatus::TAccessibilityStatus(const QDBusConnection &Bus, int TimeoutMs)
    : FForced(qEnvironmentVariableIntValue("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != 0)
{
    if (FForced || !Bus.isConnected())
        return;
    QDBusMessage Question =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    Question << QStringLiteral("org.a11y.Status");
    FCall = Bus.asyncCall(Question, TimeoutMs);
}

bool TAccessibilityStatus::Active()
{
    if (FForced)
        return true;
    if (!FCall)
        return false;
    QDBusPendingReply<QVariantMap> Reply(*FCall);
    Reply.waitForFinished();
    // An error, a timeout or a reply of another type ends here.
    if (!Reply.isValid())
        return false;
    const QVariantMap Properties = Reply.value();
    const auto On = [&Properties](const char *Name) {
        const QVariant Value = Properties.value(QLatin1String(Name));
        // The type is checked first because toBool() would also turn a string such as "true" into
        // true.
        return Value.typeId() == QMetaType::Bool && Value.toBool();
    };
    return On("IsEnabled") || On("ScreenReaderEnabled");
}

TPageAccessibility PageAccessibilityFor(int QtVersion, const QByteArray &UserSetting, bool AssistiveTechnology)
{
    // Encoded like QT_VERSION, one byte per part: 6.5.3 is 0x060503 and falls below.
    constexpr int FollowsTheToolkit = 0x060600;
    if (QtVersion >= FollowsTheToolkit)
        return TPageAccessibility::Leave;
    // The older engine takes any value as on: the user's "0" means off there too.
    if (UserSetting == "0")
        return TPageAccessibility::Disable;
    // Any other value the user set wins over AssistiveTechnology.
    if (!UserSetting.isNull())
        return TPageAccessibility::Leave;
    return AssistiveTechnology ? TPageAccessibility::Enable : TPageAccessibility::Leave;
}
