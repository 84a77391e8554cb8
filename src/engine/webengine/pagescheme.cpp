#include "engine/webengine/pagescheme.h"

#include <QtGlobal>

namespace PageColorScheme {

QString StartSwitch(bool Dark)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(Dark);
    return QString();
#else
    // Blink's preferred colour scheme: 0 dark, 1 light.
    return Dark ? QStringLiteral("--blink-settings=preferredColorScheme=0")
                : QStringLiteral("--blink-settings=preferredColorScheme=1");
#endif
}

void Prepare(bool Dark)
{
    const QString Switch = StartSwitch(Dark);
    if (Switch.isEmpty())
        return;
    const QString UserFlags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // The engine keeps the last of two equal switches: the user's, which come after.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            (UserFlags.isEmpty() ? Switch : Switch + QLatin1Char(' ') + UserFlags).toLocal8Bit());
}

} // namespace PageColorScheme
