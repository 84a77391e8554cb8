// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// ReadCommandLine on arbitrary arguments (the input split at NUL bytes, as a program's arguments come): an
// address taken is a mailto: address of at most MaxMailtoLength characters on one line, a usage error says
// why and names no account, and what a start hands over is read back by the running program as it was meant,
// with the activation token (here the first argument, as it may be anything a desktop puts in the
// environment) when it is one and without it when it is not.
#include "fuzzcheck.h"
#include "app/commandline.h"
#include "platform/activationtoken.h"
#include "settings/account.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    QStringList Arguments;
    for (const QByteArray &Part : QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)).split('\0'))
        Arguments << QString::fromLocal8Bit(Part);
    TCommandLine Command = ReadCommandLine(Arguments);
    Command.ActivationToken = Arguments.value(0);
    if (Command.Action == TCommandLine::TAction::UsageError) {
        Check(!Command.Problem.isEmpty() && Command.Account.isEmpty());
        return 0;
    }
    Check(Command.Problem.isEmpty());
    Check(Command.Account.isEmpty() || ValidAccountName(Command.Account));
    if (!Command.Mailto.isEmpty()) {
        Check(Command.Mailto.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive));
        Check(Command.Mailto.size() <= MaxMailtoLength);
        Check(!Command.Mailto.contains(QLatin1Char('\n')) && !Command.Mailto.contains(QLatin1Char('\r')));
        Check(!Command.Background);
    }
    if (Command.Action != TCommandLine::TAction::Run)
        return 0;
    // The line handed over, read by the running program.
    const QString Line = RequestLine(Command);
    Check(!Line.contains(QLatin1Char('\n')));
    const TRequest Request = ReadRequest(Line);
    Check(Request.Account == Command.Account);
    Check(Request.Mailto == Command.Mailto);
    Check(Request.Background == Command.Background);
    Check(Request.ActivationToken == ValidActivationToken(Command.ActivationToken));
    return 0;
}
