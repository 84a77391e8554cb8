// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program. "--account NAME" (anywhere, once) names the account whose
// window is meant; the rest is read only when it holds exactly one argument: "--version", "--help",
// "--background" (as the autostart entry starts it), or a mailto: address (as a desktop hands it over,
// "postvane %u"); anything else, and a command line of more arguments, is ignored as before. A bad
// "--account" (no name, a name that breaks the rule, given twice, "--account=NAME") is a usage error:
// the program says so and ends before it creates anything. "--preferences" and "--quit" must stand alone
// (only "--account NAME" may go with "--preferences"): given twice, with a value, with each other or with
// any other argument, they are a usage error too.

// The longest mailto: address taken from the command line: room for many recipients and a long body, and
// still one line that a running program takes over from a later start.
inline constexpr qsizetype MaxMailtoLength = 8000;
struct TCommandLine
{
    enum class TAction { Run, ShowVersion, ShowHelp, UsageError };
    TAction Action = TAction::Run;
    // For UsageError: what is wrong, for standard error.
    QString Problem;
    // The account whose window is meant; empty for the default account.
    QString Account;
    // A well-formed mailto: address to compose to (a valid URL, strictly read, of scheme mailto, at most
    // MaxMailtoLength characters: so never with a line break); empty for none. A malformed one is dropped.
    QString Mailto;
    // Start with the window hidden in the tray (minimised where there is no tray); a start while the
    // program runs already changes nothing.
    bool Background = false;
    // Show the account's window and the Preferences dialog in it.
    bool Preferences = false;
    // Ask the running program to quit, as the tray's Quit; with none running, start nothing.
    bool Quit = false;
    // Not from the arguments: the activation token the start was given (StartActivationToken()), which a
    // later start hands to the running program with its request; empty for none.
    QString ActivationToken;
};

// What a later start hands to the running program for "--background", "--preferences" and "--quit": none
// ever reads as a mailto: address.
inline const QString BackgroundRequest = QStringLiteral("--background");
inline const QString PreferencesRequest = QStringLiteral("--preferences");
inline const QString QuitRequest = QStringLiteral("--quit");

// A later start's request as the running program takes it: which account's window, and what for.
struct TRequest
{
    QString Account; // empty for the default account
    QString Mailto;  // a mailto: address to compose to, or empty
    bool Background = false;
    bool Preferences = false;
    bool Quit = false;       // the whole program, whatever the account
    QString ActivationToken; // the later start's activation token (ValidActivationToken), or empty
};
// The one line a later start hands over for Command: "--account NAME " before the request of the default
// account (a mailto: address, BackgroundRequest, PreferencesRequest, QuitRequest or nothing), which stays what it
// always was; then, when the start has an activation token, a tab and the token. A tab is in no account name,
// request or strictly read address, and in no token, so a line without a token is the line it always was.
QString RequestLine(const TCommandLine &Command);
// The request a line stands for. What the line cannot mean (a bad name, an address that is not one, a token
// that is none) is dropped: a line with a bad name or address asks only for the default account's window (with
// the line's token, if that is good), and a bad token leaves the rest of the request as it is.
TRequest ReadRequest(const QString &Line);

// Arguments are the program's arguments after its own path.
TCommandLine ReadCommandLine(const QStringList &Arguments);

// What "--version" prints: the program's name and the version of its version record.
QString VersionText(const QString &Version);
// What "--help" prints.
QString HelpText();
