// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// ReadRequest on arbitrary lines, as anyone who can reach the program's socket may send them: what it takes
// is a valid account name or none, a mailto: address of one line or none, never both an address and the
// background request, an activation token or none, and written out again it reads the same.
#include "fuzzcheck.h"
#include "app/commandline.h"
#include "platform/activationtoken.h"
#include "settings/account.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // The running program reads the line as UTF-8, without its line break.
    const TRequest Request = ReadRequest(QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    Check(Request.Account.isEmpty() || ValidAccountName(Request.Account));
    if (!Request.Mailto.isEmpty()) {
        Check(Request.Mailto.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive));
        Check(Request.Mailto.size() <= MaxMailtoLength);
        Check(!Request.Mailto.contains(QLatin1Char('\n')));
        Check(!Request.Background);
    }
    Check(ValidActivationToken(Request.ActivationToken) == Request.ActivationToken);
    TCommandLine Command;
    Command.Account = Request.Account;
    Command.Mailto = Request.Mailto;
    Command.Background = Request.Background;
    Command.ActivationToken = Request.ActivationToken;
    const TRequest Again = ReadRequest(RequestLine(Command));
    Check(Again.Account == Request.Account && Again.Mailto == Request.Mailto && Again.Background == Request.Background);
    Check(Again.ActivationToken == Request.ActivationToken);
    return 0;
}
