#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program. It is read only when it holds exactly one argument:
// "--version", "--help", or a mailto: address (as a desktop hands it over, "postvane %u"); anything else,
// and a command line of more arguments, is ignored as before.
struct TCommandLine
{
    enum class TAction { Run, ShowVersion, ShowHelp };
    TAction Action = TAction::Run;
    // A well-formed mailto: address to compose to; empty for none. A malformed one is dropped here.
    QString Mailto;
};

// Arguments are the program's arguments after its own path.
TCommandLine ReadCommandLine(const QStringList &Arguments);

// What "--version" prints: the program's name and the version of its version record.
QString VersionText(const QString &Version);
// What "--help" prints.
QString HelpText();
