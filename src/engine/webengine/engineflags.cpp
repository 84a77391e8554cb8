#include "engine/webengine/engineflags.h"

#include <QStringList>

namespace {

QString OwnFlags()
{
    const QStringList Flags = {
    };
    return Flags.join(QLatin1Char(' '));
}

} // namespace

QString EngineFlags(const QString &FromEnvironment)
{
    const QString Own = OwnFlags();
    if (FromEnvironment.trimmed().isEmpty())
        return Own;
    if (Own.isEmpty())
        return FromEnvironment;
    return Own + QLatin1Char(' ') + FromEnvironment;
}

void ApplyEngineFlags()
{
    const QString Current = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    const QString Own = OwnFlags();
    if (Own.isEmpty() || Current.startsWith(Own))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", EngineFlags(Current).toLocal8Bit());
}
