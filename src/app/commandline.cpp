// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"

#include "platform/activationtoken.h"
#include "settings/account.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

const QString AccountOption = QStringLiteral("--account");
// Between a hand-over's request and its activation token.
constexpr QChar TokenSeparator = QLatin1Char('\t');

bool IsMailto(const QString &Argument)
{
    const QUrl Address(Argument, QUrl::StrictMode);
    return Argument.size() <= MaxMailtoLength && Address.isValid() && Address.scheme() == QLatin1String("mailto");
}

QString BadName(const QString &Name)
{
    return QCoreApplication::translate("TCommandLine",
                                       "postvane: \"%1\" is not an account name: use 1 to %2 letters, digits, "
                                       "'-' or '_'")
        .arg(Name)
        .arg(MaxAccountNameLength);
}

TCommandLine UsageError(const QString &Problem)
{
    TCommandLine Command;
    Command.Action = TCommandLine::TAction::UsageError;
    Command.Problem = Problem;
    return Command;
}

// "--preferences" and "--quit" stand alone; the problem with the arguments (those besides "--account NAME")
// when one of them is there, or an empty string.
QString StandAloneProblem(const QStringList &Arguments, bool AccountGiven)
{
    QStringList Found;
    for (const QString &Option : {PreferencesRequest, QuitRequest}) {
        for (const QString &Argument : Arguments) {
            if (Argument.startsWith(Option + QLatin1Char('=')))
                return QCoreApplication::translate("TCommandLine", "postvane: %1 takes no value").arg(Option);
            if (Argument == Option) {
                if (Found.contains(Option))
                    return QCoreApplication::translate("TCommandLine", "postvane: %1 is given more than once")
                        .arg(Option);
                Found << Option;
            }
        }
    }
    if (Found.isEmpty())
        return QString();
    if (Arguments.size() > 1)
        return QCoreApplication::translate("TCommandLine", "postvane: %1 goes with no other argument")
            .arg(Found.first());
    if (AccountGiven && Found.first() == QuitRequest)
        return QCoreApplication::translate("TCommandLine",
                                           "postvane: --quit ends the program with every account's window: "
                                           "it takes no --account");
    return QString();
}

} // namespace

TCommandLine ReadCommandLine(const QStringList &AllArguments)
{
    TCommandLine Command;
    QStringList Arguments;
    bool AccountGiven = false;
    for (qsizetype I = 0; I < AllArguments.size(); ++I) {
        const QString &Argument = AllArguments[I];
        // A usage error names no account, whatever came before it.
        if (Argument.startsWith(AccountOption + QLatin1Char('=')))
            return UsageError(QCoreApplication::translate("TCommandLine",
                                                          "postvane: write the account's name "
                                                          "after a blank: --account NAME"));
        if (Argument != AccountOption) {
            Arguments << Argument;
            continue;
        }
        const QString Name = I + 1 < AllArguments.size() ? AllArguments[++I] : QString();
        if (AccountGiven || !ValidAccountName(Name)) {
            Command.Action = TCommandLine::TAction::UsageError;
            Command.Problem = AccountGiven
                ? QCoreApplication::translate("TCommandLine", "postvane: --account is given more than once")
                : Name.isEmpty() ? QCoreApplication::translate("TCommandLine", "postvane: --account needs a name")
                                 : BadName(Name);
            Command.Account.clear();
            return Command;
        }
        AccountGiven = true;
        Command.Account = Name;
    }
    if (const QString Problem = StandAloneProblem(Arguments, AccountGiven); !Problem.isEmpty())
        return UsageError(Problem);
    if (Arguments.size() != 1)
        return Command;
    const QString &Argument = Arguments.first();
    if (Argument == QStringLiteral("--version"))
        Command.Action = TCommandLine::TAction::ShowVersion;
    else if (Argument == QStringLiteral("--help"))
        Command.Action = TCommandLine::TAction::ShowHelp;
    else if (Argument == BackgroundRequest)
        Command.Background = true;
    else if (Argument == PreferencesRequest)
        Command.Preferences = true;
    else if (Argument == QuitRequest)
        Command.Quit = true;
    else if (IsMailto(Argument))
        Command.Mailto = Argument;
    return Command;
}

QString RequestLine(const TCommandLine &Command)
{
    const QString Request = Command.Quit ? QuitRequest
        : Command.Preferences            ? PreferencesRequest
        : Command.Background             ? BackgroundRequest
                                         : Command.Mailto;
    const QString Line = Command.Account.isEmpty()
        ? Request
        : AccountOption + QLatin1Char(' ') + Command.Account + QLatin1Char(' ') + Request;
    const QString Token = ValidActivationToken(Command.ActivationToken);
    return Token.isEmpty() ? Line : Line + TokenSeparator + Token;
}

TRequest ReadRequest(const QString &Line)
{
    TRequest Request;
    QString Rest = Line;
    // The token is what follows the last tab: a token holds none.
    if (const qsizetype Tab = Rest.lastIndexOf(TokenSeparator); Tab >= 0) {
        Request.ActivationToken = ValidActivationToken(Rest.mid(Tab + 1));
        Rest.truncate(Tab);
    }
    if (Rest.startsWith(AccountOption + QLatin1Char(' '))) {
        Rest = Rest.mid(AccountOption.size() + 1);
        const qsizetype Blank = Rest.indexOf(QLatin1Char(' '));
        const QString Name = Rest.left(Blank);
        if (Blank < 0 || !ValidAccountName(Name)) {
            TRequest DefaultWindow;
            DefaultWindow.ActivationToken = Request.ActivationToken;
            return DefaultWindow;
        }
        Request.Account = Name;
        Rest = Rest.mid(Blank + 1);
    }
    if (Rest == BackgroundRequest)
        Request.Background = true;
    else if (Rest == PreferencesRequest)
        Request.Preferences = true;
    else if (Rest == QuitRequest && Request.Account.isEmpty())
        Request.Quit = true;
    else if (IsMailto(Rest))
        Request.Mailto = Rest;
    return Request;
}

QString VersionText(const QString &Version) { return QStringLiteral("TORVEN Postvane %1\n").arg(Version); }

QString HelpText()
{
    return QCoreApplication::translate(
        "TCommandLine",
        "Usage: postvane [--account NAME] [mailto:ADDRESS]\n"
        "       postvane [--account NAME] --background\n"
        "       postvane [--account NAME] --preferences\n"
        "       postvane --quit\n"
        "       postvane --help | --version\n"
        "\n"
        "Shows the provider's mail, calendar, contacts and tasks in one window.\n"
        "\n"
        "  --account NAME  opens the window of account NAME (1 to 32 letters, digits,\n"
        "                  '-' or '_'), with its own sign-in and settings; created on\n"
        "                  first use. Without it, the default account's window\n"
        "  mailto:ADDRESS  opens the mail application's compose view for the address,\n"
        "                  in the window already open if there is one\n"
        "  --background    starts with the window hidden in the tray (minimised where\n"
        "                  there is no tray); does nothing when the program runs already\n"
        "  --preferences   shows the window and its Preferences dialog, in the program\n"
        "                  already running if there is one\n"
        "  --quit          asks the running program to quit, as the tray's Quit; starts\n"
        "                  nothing when none runs\n"
        "  --help          prints this text\n"
        "  --version       prints the program's version\n"
        "\n"
        "--preferences and --quit go with no other argument (--preferences may have\n"
        "--account NAME). Any other command line is ignored. A start while the program\n"
        "already runs on the same cache folder hands over to it: it opens or brings\n"
        "forward the account's window.\n");
}
