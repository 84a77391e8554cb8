// The program's entry: reads the one argument it knows, makes sure one program runs per profile, builds
// the engine and the main window, then runs the message loop until the main window closes.

#include "app/application.h"
#include "app/benchlog.h"
#include "app/commandline.h"
#include "app/singleinstance.h"
#include "app/termination.h"
#include "app/translations.h"
#include "app/userfolders.h"
#include "desktop/colorscheme.h"
#include "engine/webengine/pagescheme.h"
#include "engine/webengine/webengine.h"
#include "util/utilitats.h"
#include "window/behaviour.h"
#include "window/form1.h"

#include <QDBusConnection>
#include <QDir>
#include <QSystemTrayIcon>

#include <cstdio>
#include <memory>

namespace {

// Built twice: as the program run from the build tree, which keeps its cache under its working folder,
// and as the installed program, which first moves into the user's folders for it.
constexpr bool InstalledProgram = POSTVANE_INSTALLED_PROGRAM;
// How long the start waits for the desktop portal's first answer; a portal answers in milliseconds.
constexpr int PortalAnswerMs = 1000;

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

// "--background" keeps the window hidden in the tray, where the user gets it back from; with no tray it
// starts minimised instead, so that it can be got back at all.
void ShowAtStart(QWidget &Window, bool Background)
{
    if (Background && QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (Background)
        Window.setWindowState(Window.windowState() | Qt::WindowMinimized);
    Window.show();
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
        // Translators need an application object; a core one is enough to print, and shows nothing.
        int HelpArgumentCount = 1;
        char *HelpArguments[] = {argv[0], nullptr};
        QCoreApplication Core(HelpArgumentCount, HelpArguments);
        InstallTranslations(Core);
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
    InstallTranslations(Application);
    Application.Title = QStringLiteral("TORVEN Webvane");
    // The window's class then names the desktop entry, so that a desktop shows the two as one.
    QGuiApplication::setDesktopFileName(QStringLiteral("postvane"));
    if (!FolderProblem.isEmpty()) {
        Application.ShowError(FolderProblem);
        return 1;
    }

    // The profile is the engine's cache folder, which the unit's initialisation names.
    const QString CacheFolder = QDir::current().absoluteFilePath(CacheFolderName);
    if (const QString Problem = CheckCacheFolder(CacheFolder); !Problem.isEmpty()) {
        Application.ShowError(Problem);
        return 1;
    }
    TSingleInstance Instance(CacheFolder);
    switch (Instance.Claim(Command.Background ? BackgroundRequest : Command.Mailto)) {
    case TSingleInstance::TRole::HandedOver:
        return 0;
    case TSingleInstance::TRole::NoAnswer:
        std::fprintf(stderr, "postvane: the program already runs on %s, but does not answer\n",
                     qPrintable(CacheFolder));
        Application.ShowError(
            QCoreApplication::translate("TSingleInstance", "The program already runs on %1, but does not answer.")
                .arg(QDir::toNativeSeparators(CacheFolder)));
        return 1;
    case TSingleInstance::TRole::Unguarded:
        std::fprintf(stderr, "postvane: cannot make sure that no other start runs on this cache folder\n");
        break;
    case TSingleInstance::TRole::First:
        // Later starts are answered from now on; their requests wait for the window.
        Instance.Serve();
        break;
    }

    // The light or dark look: the pages of an engine that takes it only at its start must know it before.
    TColorScheme ColorScheme(QDBusConnection::sessionBus(), ReadColorSchemeChoice(ChooseIniPath()));
    ColorScheme.WaitForAnswer(PortalAnswerMs);
    PageColorScheme::Prepare(ColorScheme.Dark());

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
    // The session ending ends the program, also while it runs in the background.
    OnTerminationRequest(&Application, [&MainWindow] { MainWindow->Quit(); });
    if (InstalledProgram)
        MainWindow->Behaviour().OfferAutostart(QCoreApplication::applicationFilePath());
    QObject::connect(&Instance, &TSingleInstance::Requested, MainWindow.get(), [&MainWindow](const QString &Mailto) {
        // A start in the background (the desktop's autostart) finds the program running: nothing to show.
        if (Mailto == BackgroundRequest)
            return;
        BringForward(*MainWindow);
        if (!Mailto.isEmpty())
            MainWindow->ComposeMail(Mailto);
    });
    MainWindow->SetDarkLook(ColorScheme.Dark());
    QObject::connect(&ColorScheme, &TColorScheme::DarkChanged, MainWindow.get(), &TForm1::SetDarkLook);
    if (!Command.Mailto.isEmpty())
        MainWindow->ComposeMail(Command.Mailto);
    Instance.Deliver();
    ShowAtStart(*MainWindow, Command.Background);
    LogBenchEvent("window-shown");
    const int ExitCode = Application.exec();
    // The window and its panes go first; the engine shuts down after them.
    MainWindow.reset();
    return ExitCode;
}
