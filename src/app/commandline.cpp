#include "app/commandline.h"

#include <QCoreApplication>
#include <QUrl>

TCommandLine ReadCommandLine(const QStringList &Arguments)
{
    TCommandLine Command;
    if (Arguments.size() != 1)
        return Command;
    const QString &Argument = Arguments.first();
    if (Argument == QStringLiteral("--version"))
        Command.Action = TCommandLine::TAction::ShowVersion;
    else if (Argument == QStringLiteral("--help"))
        Command.Action = TCommandLine::TAction::ShowHelp;
    else if (Argument == QStringLiteral("--background"))
        Command.Background = true;
    else if (const QUrl Address(Argument, QUrl::StrictMode);
             Argument.size() <= MaxMailtoLength && Address.isValid() && Address.scheme() == QLatin1String("mailto"))
        Command.Mailto = Argument;
    return Command;
}

QString VersionText(const QString &Version) { return QStringLiteral("TORVEN Postvane %1\n").arg(Version); }

QString HelpText()
{
    return QCoreApplication::translate(
        "TCommandLine",
        "Usage: postvane [mailto:ADDRESS]\n"
        "       postvane --background\n"
        "       postvane --help | --version\n"
        "\n"
        "Shows the provider's mail, calendar, contacts and tasks in one window.\n"
        "\n"
        "  mailto:ADDRESS  opens the mail application's compose view for the address,\n"
        "                  in the window already open if there is one\n"
        "  --background    starts with the window hidden in the tray (minimised where\n"
        "                  there is no tray); does nothing when the program runs already\n"
        "  --help          prints this text\n"
        "  --version       prints the program's version\n"
        "\n"
        "Any other command line is ignored. A start while the program already runs on the same\n"
        "cache folder brings its window forward instead of opening a second one.\n");
}
