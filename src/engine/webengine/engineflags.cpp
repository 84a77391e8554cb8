#include "engine/webengine/engineflags.h"

#include <QStringList>

namespace {

QString OwnFlags()
{
    const QStringList Flags = {
        // The four applications live on one site: one renderer process for all of them instead of one
        // each, which saves three renderers' worth of memory (bench/results/levers.md).
        QStringLiteral("--process-per-site"),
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
