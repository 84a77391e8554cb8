// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/benchlog.h"

#include "engine/browserengine.h"
#include "engine/customchromium.h"

#include <QFile>
#include <QString>
#include <chrono>
#include <memory>
#include <utility>

namespace {

QString LogPath() { return qEnvironmentVariable("POSTVANE_BENCH_LOG"); }

QByteArray Now()
{
    const auto Micro =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return QByteArray::number(Micro / 1000000) + '.' + QByteArray::number(Micro % 1000000).rightJustified(6, '0');
}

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
    QObject::connect(Pane, &TCustomChromium::loadStarted, Pane, [Pane, Path](TCefWindowHandle Browser) {
        if (!PaneEventConcerns(Pane, Browser))
            return;
        AppendLine(Path, Now() + " load-start " + Pane->objectName().toUtf8() + " - " + Pane->Address().toUtf8() + '\n');
    });
    QObject::connect(
        Pane, &TCustomChromium::loadEnded, Pane, [Pane, Path](TCefWindowHandle Browser, int httpStatusCode) {
            if (!PaneEventConcerns(Pane, Browser))
                return;
            AppendLine(Path,
                       Now() + " load-end " + Pane->objectName().toUtf8() + ' ' + QByteArray::number(httpStatusCode) +
                           ' ' + Pane->Address().toUtf8() + '\n');
        });
}

} // namespace

void AttachBenchLog(IBrowserEngine &Engine)
{
    const QString Path = LogPath();
    if (Path.isEmpty())
        return;
    auto Started = std::make_shared<bool>(false);
    Engine.OnPaneCreated = [Path, Started](TCustomChromium *Pane) {
        if (!std::exchange(*Started, true))
            AppendLine(Path, Now() + " engine-started\n");
        Attach(Pane, Path);
    };
}

void LogBenchEvent(const char *Event)
{
    if (const QString Path = LogPath(); !Path.isEmpty())
        AppendLine(Path, Now() + ' ' + Event + '\n');
}
