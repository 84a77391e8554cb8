// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry: reads its command line, makes sure one program runs per profile folder, builds the
// window of the account asked for (each account's over its own engine profile), then runs the message loop
// until the last window closes.

#include "app/application.h"
#include "app/benchlog.h"
#include "app/commandline.h"
#include "app/singleinstance.h"
#include "app/termination.h"
#include "app/translations.h"
#include "app/userfolders.h"
#include "desktop/accessibilitystatus.h"
#include "desktop/colorscheme.h"
#include "engine/webengine/pagescheme.h"
#include "engine/webengine/webengine.h"
#include "platform/activationtoken.h"
#include "util/utilitats.h"
#include "window/behaviour.h"
#include "window/accountwindows.h"
#include "window/form1.h"
#include "window/placement.h"

#include <QDBusConnection>
#include <QDir>
#include <QLoggingCategory>

#include <cstdio>
#include <memory>

namespace {

// Built twice: as the program run from the build tree, which keeps its cache under its working folder,
// and as the installed program, which first moves into the user's folders for it.
constexpr bool InstalledProgram = POSTVANE_INSTALLED_PROGRAM;
// How long the start waits for the desktop portal's first answer; a portal answers in milliseconds.
constexpr int PortalAnswerMs = 1000;

Q_LOGGING_CATEGORY(lcAccessibility, "postvane.accessibility", QtWarningMsg)

QStringList ArgumentsAfterPath(int argc, char *argv[])
{
    QStringList Arguments;
    for (int I = 1; I < argc; ++I)
        Arguments << QString::fromLocal8Bit(argv[I]);
    return Arguments;
}

// The pages' accessibility tree, for the engine to build from its start: only where an assistive technology
// will read it (the tree has its cost on large pages), unless the user said otherwise. Said under the logging
// category postvane.accessibility.
void PreparePageAccessibility(TAccessibilityStatus &Status)
{
    static const char *const Variable = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
    const QByteArray UserSetting = qEnvironmentVariableIsSet(Variable) ? qgetenv(Variable) : QByteArray();
    const bool Active = Status.Active();
    switch (PageAccessibilityFor(QT_VERSION, UserSetting, Active)) {
    case TPageAccessibility::Enable:
        qputenv(Variable, "1");
        break;
    case TPageAccessibility::Disable:
        qunsetenv(Variable);
        break;
    case TPageAccessibility::Leave:
        break;
    }
    qCInfo(lcAccessibility, "assistive technology %s; page accessibility at the engine's start: %s",
           Active ? "active" : "not active",
           qEnvironmentVariableIsSet(Variable) ? qgetenv(Variable).constData() : "unset");
}

// Makes the engine of an account: its own profile in its own folder, the one Chromium of the process.
std::unique_ptr<IBrowserEngine> MakeEngine(const TAccount &Account)
{
    // The default account's cache folder was looked at before the program took its profile.
    if (const QString Problem = Account.IsDefault() ? QString() : PrepareAccountFolders(Account); !Problem.isEmpty())
        throw EEngineError(Problem.toStdString());
    auto Engine = std::make_unique<TWebEngine>();
    if (Account.IsDefault()) {
        InitializeMainUnit(*Engine);
        AttachBenchLog(*Engine);
    } else {
        Engine->SetCachePath(Account.CacheFolder());
        Engine->SetProfileName(QStringLiteral("postvane-") + Account.Name);
    }
    return Engine;
}

// Brings the request's account's window to the user as TAccountWindows::Show does (with the request's
// activation token), then composes to its mailto: address when there is one. Throws what making the window
// throws.
void ShowAndCompose(TAccountWindows &Windows, const TRequest &Request)
{
    TForm1 &Window = Windows.Show(TAccount{Request.Account}, Request.Background, Request.ActivationToken);
    if (!Request.Mailto.isEmpty())
        Window.ComposeMail(Request.Mailto);
}

// A start's request (the first start's own command line, or a later start's): quit as the tray's Quit does
// (once the event loop runs, every window saving its placement), or bring the account's window, compose, and
// show its Preferences dialog.
void Answer(TAccountWindows &Windows, const TRequest &Request)
{
    if (Request.Quit) {
        QMetaObject::invokeMethod(&Windows, &TAccountWindows::QuitAll, Qt::QueuedConnection);
        return;
    }
    ShowAndCompose(Windows, Request);
    if (Request.Preferences)
        Windows.Show(TAccount{Request.Account}, false).ShowPreferences();
}

// "--quit": the running program on this profile quits as by the tray's Quit; with none running nothing starts.
// Needs no display: nothing is shown.
int AskToQuit(char *Program)
{
    int ArgumentCount = 1;
    char *Arguments[] = {Program, nullptr};
    QCoreApplication Core(ArgumentCount, Arguments);
    InstallTranslations(Core);
    // Once the user's language is known, so that a refusal is said in it.
    if (const QString FolderProblem = InstalledProgram ? EnterUserFolders() : QString(); !FolderProblem.isEmpty()) {
        std::fprintf(stderr, "postvane: %s\n", qPrintable(FolderProblem));
        return 1;
    }
    const QString CacheFolder = QDir::current().absoluteFilePath(CacheFolderName);
    TSingleInstance Instance(CacheFolder);
    switch (Instance.HandOver(QuitRequest)) {
    case TSingleInstance::TRole::NoAnswer:
        std::fprintf(stderr, "postvane: the program already runs on %s, but does not answer\n",
                     qPrintable(CacheFolder));
        return 1;
    case TSingleInstance::TRole::Unguarded:
        std::fprintf(stderr, "postvane: cannot reach a program running on this cache folder\n");
        return 0;
    case TSingleInstance::TRole::HandedOver:
    case TSingleInstance::TRole::NoneRunning:
    case TSingleInstance::TRole::First: // what Claim says, never HandOver
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    TCommandLine Command = ReadCommandLine(ArgumentsAfterPath(argc, argv));
    // Handed to the running program with the request, or used for this start's own window.
    Command.ActivationToken = StartActivationToken();
    if (Command.Action == TCommandLine::TAction::ShowVersion) {
        std::fputs(qPrintable(VersionText(GetAppVersion())), stdout);
        return 0;
    }
    if (Command.Action == TCommandLine::TAction::ShowHelp || Command.Action == TCommandLine::TAction::UsageError) {
        // Translators need an application object; a core one is enough to print, and shows nothing.
        int HelpArgumentCount = 1;
        char *HelpArguments[] = {argv[0], nullptr};
        QCoreApplication Core(HelpArgumentCount, HelpArguments);
        InstallTranslations(Core);
        if (Command.Action == TCommandLine::TAction::ShowHelp) {
            std::fputs(qPrintable(HelpText()), stdout);
            return 0;
        }
        // Read again, now in the user's language; nothing has been made yet.
        std::fprintf(stderr, "%s\n", qPrintable(ReadCommandLine(ArgumentsAfterPath(argc, argv)).Problem));
        return 2;
    }
    if (Command.Quit)
        return AskToQuit(argv[0]);

    // The toolkit sees the program's own path only: no argument ever reaches it or the engine.
    int ArgumentCount = 1;
    char *Arguments[] = {argv[0], nullptr};

    TWebEngine::PrepareProcess();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TApplication Application(ArgumentCount, Arguments);
    LogBenchEvent("application-made");
    InstallTranslations(Application);
    // Once the user's language is known, so that a refusal is said in it; before the engine or the settings
    // are looked for in the working folder.
    const QString FolderProblem = InstalledProgram ? EnterUserFolders() : QString();
    Application.Title = QStringLiteral("TORVEN Webvane");
    // The window's class then names the desktop entry, so that a desktop shows the two as one.
    QGuiApplication::setDesktopFileName(QStringLiteral("postvane"));
    if (!FolderProblem.isEmpty()) {
        Application.ShowError(FolderProblem);
        return 1;
    }

    // The default account's profile is the engine's cache folder, which the unit's initialisation names; one
    // program runs per such folder, and serves the windows of every account.
    const QString CacheFolder = QDir::current().absoluteFilePath(CacheFolderName);
    if (const QString Problem = CheckCacheFolder(CacheFolder); !Problem.isEmpty()) {
        Application.ShowError(Problem);
        return 1;
    }
    TSingleInstance Instance(CacheFolder);
    switch (Instance.Claim(RequestLine(Command))) {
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
    case TSingleInstance::TRole::NoneRunning: // what HandOver says, never Claim
        // Later starts are answered from now on; their requests wait for the window.
        Instance.Serve();
        break;
    }

    // Whether a screen reader or another assistive technology is on: asked now, answered beside the portal.
    TAccessibilityStatus Accessibility(QDBusConnection::sessionBus(), PortalAnswerMs);
    // The light or dark look: the pages of an engine that takes it only at its start must know it before.
    TColorScheme ColorScheme(QDBusConnection::sessionBus(), ReadColorSchemeChoice(ChooseIniPath()));
    ColorScheme.WaitForAnswer(PortalAnswerMs);
    PageColorScheme::Prepare(ColorScheme.Dark());
    PreparePageAccessibility(Accessibility);
    LogBenchEvent("desktop-answered");

    TAccountWindows Windows(MakeEngine, QDBusConnection::sessionBus());
    Windows.SetDarkLook(ColorScheme.Dark());
    QObject::connect(&ColorScheme, &TColorScheme::DarkChanged, &Windows, &TAccountWindows::SetDarkLook);
    Windows.OnColorSchemeChosen = [&ColorScheme](int Choice) {
        ColorScheme.SetChoice(static_cast<TColorSchemeChoice>(Choice));
    };
    if (InstalledProgram)
        Windows.Behaviour().OfferAutostart(QCoreApplication::applicationFilePath());
    // The session ending ends the program, also while it runs in the background.
    OnTerminationRequest(&Application, [&Windows] { Windows.QuitAll(); });

    // The first window: when it cannot be made (the engine did not start, the account's folder cannot be
    // used), the program says so and ends.
    try {
        Answer(Windows, ReadRequest(RequestLine(Command)));
    } catch (const std::exception &Error) {
        Application.ShowException(Error);
        return 1;
    }
    LogBenchEvent("window-shown");

    // Later starts: the account's window opens or comes forward (a start in the background, as the desktop's
    // autostart, finds it open and shows nothing), and composes to their mailto: address.
    QObject::connect(&Instance, &TSingleInstance::Requested, &Windows, [&Windows, &Application](const QString &Line) {
        try {
            Answer(Windows, ReadRequest(Line));
        } catch (const std::exception &Error) {
            Application.ShowException(Error);
            if (Windows.Count() == 0)
                QCoreApplication::quit();
        }
    });
    Instance.Deliver();
    return Application.exec();
}
