#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program. It is read only when it holds exactly one argument:
// "--version", "--help", "--background" (as the autostart entry starts it), or a mailto: address (as a
// desktop hands it over, "postvane %u"); anything else, and a command line of more arguments, is ignored
// as before.

// The longest mailto: address taken from the command line: room for many recipients and a long body, and
// still one line that a running program takes over from a later start.
inline constexpr qsizetype MaxMailtoLength = 8000;
struct TCommandLine
{
    enum class TAction { Run, ShowVersion, ShowHelp };
    TAction Action = TAction::Run;
    // A well-formed mailto: address to compose to (a valid URL, strictly read, of scheme mailto, at most
    // MaxMailtoLength characters: so never with a line break); empty for none. A malformed one is dropped.
    QString Mailto;
    // Start with the window hidden in the tray (minimised where there is no tray); a start while the
    // program runs already changes nothing.
    bool Background = false;
};

// What a later start hands to the running program for "--background": it never reads as a mailto: address.
inline const QString BackgroundRequest = QStringLiteral("--background");

// Arguments are the program's arguments after its own path.
TCommandLine ReadCommandLine(const QStringList &Arguments);

// What "--version" prints: the program's name and the version of its version record.
QString VersionText(const QString &Version);
// What "--help" prints.
QString HelpText();
