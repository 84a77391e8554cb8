// The program's entry: reads the one argument it knows, makes sure one program runs per profile, builds
// the engine and the main window, then runs the message loop until the main window closes.

#include "app/application.h"
#include "app/benchlog.h"
#include "app/commandline.h"
#include "app/singleinstance.h"
#include "app/termination.h"
#include "app/userfolders.h"
#include "engine/webengine/webengine.h"
#include "util/utilitats.h"
#include "window/form1.h"

#include <QDir>

#include <cstdio>
#include <memory>

namespace {

// Built twice: as the program run from the build tree, which keeps its cache under its working folder,
// and as the installed program, which first moves into the user's folders for it.
constexpr bool InstalledProgram = POSTVANE_INSTALLED_PROGRAM;

QStringList ArgumentsAfterPath(int argc, char *argv[])
{
    QStringList Arguments;
    for (int I = 1; I < argc; ++I)
        Arguments << QString::fromLocal8Bit(argv[I]);
    return Arguments;
}

// A later start asked for the window: it comes forward as the user would bring it, restored if it was
// minimised.
void BringForward(QWidget &Window)
{
    Window.setWindowState(Window.windowState() & ~Qt::WindowMinimized);
    Window.show();
    Window.raise();
    Window.activateWindow();
}

} // namespace

int main(int argc, char *argv[])
{
    const TCommandLine Command = ReadCommandLine(ArgumentsAfterPath(argc, argv));
    if (Command.Action == TCommandLine::TAction::ShowVersion) {
        std::fputs(qPrintable(VersionText(GetAppVersion())), stdout);
        return 0;
    }
    if (Command.Action == TCommandLine::TAction::ShowHelp) {
        std::fputs(qPrintable(HelpText()), stdout);
        return 0;
    }
    const QString FolderProblem = InstalledProgram ? EnterUserFolders() : QString();

    // The toolkit sees the program's own path only: no argument ever reaches it or the engine.
    int ArgumentCount = 1;
    char *Arguments[] = {argv[0], nullptr};

    TWebEngine::PrepareProcess();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TApplication Application(ArgumentCount, Arguments);
    Application.Title = QStringLiteral("TORVEN Webvane");
    // The window's class then names the desktop entry, so that a desktop shows the two as one.
    QGuiApplication::setDesktopFileName(QStringLiteral("postvane"));
    if (!FolderProblem.isEmpty()) {
        Application.ShowError(FolderProblem);
        return 1;
    }

    // The profile is the engine's cache folder, which the unit's initialisation names.
    const QString CacheFolder = QDir::current().absoluteFilePath(CacheFolderName);
    TSingleInstance Instance(CacheFolder);
    switch (Instance.Claim(Command.Mailto)) {
    case TSingleInstance::TRole::HandedOver:
        return 0;
    case TSingleInstance::TRole::NoAnswer:
        std::fprintf(stderr, "postvane: the program already runs on %s, but does not answer\n",
                     qPrintable(CacheFolder));
        return 1;
    case TSingleInstance::TRole::Unguarded:
        std::fprintf(stderr, "postvane: cannot make sure that no other start runs on this cache folder\n");
        break;
    case TSingleInstance::TRole::First:
        break;
    }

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
    QObject::connect(&Instance, &TSingleInstance::Requested, MainWindow.get(), [&MainWindow](const QString &Mailto) {
        BringForward(*MainWindow);
        if (!Mailto.isEmpty())
            MainWindow->ComposeMail(Mailto);
    });
    Instance.Serve();
    if (!Command.Mailto.isEmpty())
        MainWindow->ComposeMail(Command.Mailto);
    MainWindow->show();
    LogBenchEvent("window-shown");
    const int ExitCode = Application.exec();
    Form1 = nullptr;
    // The window and its panes go first; the engine shuts down after them.
    MainWindow.reset();
    return ExitCode;
}
