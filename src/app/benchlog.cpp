#include "app/benchlog.h"

#include "window/form1.h"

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

void Wrap(TCustomChromium *Pane, const QString &Path)
{
    Pane->OnLoadEnd = [Path, Handler = Pane->OnLoadEnd](TCustomChromium *Sender, const ICefBrowserRef &browser,
                                                       const ICefFrameRef &frame, int httpStatusCode,
                                                       bool &Result) {
        // The moment and the address the engine reported, before the window reacts to them.
        const auto Now = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        const bool OwnPage = browser && browser->GetWindowHandle() == Sender->BrowserHandle()
                             && (!frame || frame->IsMain());
        const QString Address = !OwnPage ? QString() : frame ? frame->GetUrl() : browser->GetMainFrame()->GetUrl();
        if (Handler)
            Handler(Sender, browser, frame, httpStatusCode, Result);
        if (!OwnPage)
            return;
        const QByteArray Line = QByteArray::number(Now / 1000000) + '.'
                                + QByteArray::number(Now % 1000000).rightJustified(6, '0') + " load-end "
                                + Sender->objectName().toUtf8() + ' ' + QByteArray::number(httpStatusCode) + ' '
                                + Address.toUtf8() + '\n';
        AppendLine(Path, Line);
    };
}

} // namespace

void AttachBenchLog(TForm1 &Window)
{
    const QString Path = qEnvironmentVariable("POSTVANE_BENCH_LOG");
    if (Path.isEmpty())
        return;
    for (TCustomChromium *Pane : {Window.crm1, Window.crm2, Window.crm3, Window.crm4})
        Wrap(Pane, Path);
}
