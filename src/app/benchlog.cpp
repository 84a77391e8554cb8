#include "app/benchlog.h"

#include "engine/browserengine.h"
#include "engine/customchromium.h"

#include <QFile>
#include <QString>
#include <chrono>

namespace {

void AppendLine(const QString &Path, const QByteArray &Line)
{
    // Opened for every line, so that each one is on disk before the benchmark reads the file.
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly | QIODevice::Append))
        File.write(Line);
}

void Attach(TCustomChromium *Pane, const QString &Path)
{
    // Connected before the window's handlers, which may send the pane elsewhere at once.
    QObject::connect(
        Pane, &TCustomChromium::loadEnded, Pane, [Pane, Path](TCefWindowHandle Browser, int httpStatusCode) {
            if (!PaneEventConcerns(Pane, Browser))
                return;
            const auto Now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            const QString Address = Pane->Address();
            const QByteArray Line = QByteArray::number(Now / 1000000) + '.' +
                QByteArray::number(Now % 1000000).rightJustified(6, '0') + " load-end " + Pane->objectName().toUtf8() +
                ' ' + QByteArray::number(httpStatusCode) + ' ' + Address.toUtf8() + '\n';
            AppendLine(Path, Line);
        });
}

} // namespace

void AttachBenchLog(IBrowserEngine &Engine)
{
    const QString Path = qEnvironmentVariable("POSTVANE_BENCH_LOG");
    if (Path.isEmpty())
        return;
    Engine.OnPaneCreated = [Path](TCustomChromium *Pane) { Attach(Pane, Path); };
}
