// The program's entry: builds the engine and the main window, then runs the message loop until the
// main window closes.

#include "app/application.h"
#include "app/benchlog.h"
#include "app/termination.h"
#include "engine/webengine/webengine.h"
#include "window/form1.h"

#include <memory>

int main(int argc, char *argv[])
{
    // The command line is ignored: the toolkit sees the program's own path only.
    int ArgumentCount = 1;
    char *Arguments[] = {argv[0], nullptr};
    (void)argc;

    TWebEngine::PrepareProcess();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TApplication Application(ArgumentCount, Arguments);
    Application.Title = QStringLiteral("TORVEN Webvane");

    TWebEngine Engine;
    InitializeMainUnit(Engine);
    AttachBenchLog(Engine);

    std::unique_ptr<TForm1> MainWindow;
    try {
        MainWindow = std::make_unique<TForm1>(Engine);
    } catch (const std::exception &Error) {
        // The window could not be built (the engine did not start): say so, and end.
        Application.ShowException(Error);
        return 1;
    }
    Form1 = MainWindow.get();
    OnTerminationRequest(&Application, [&MainWindow] { MainWindow->close(); });
    MainWindow->show();
    const int ExitCode = Application.exec();
    Form1 = nullptr;
    // The window and its panes go first; the engine shuts down after them.
    MainWindow.reset();
    return ExitCode;
}
