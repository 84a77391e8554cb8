// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/termination.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a descriptor; the notifier reads it on the event loop.
int SignalPipe[2] = {-1, -1};

void WriteSignal(int)
{
    const char Byte = 1;
    // Nothing can be done about a failed write inside a signal handler, so the result is dropped.
    [[maybe_unused]] const auto Written = ::write(SignalPipe[0], &Byte, 1);
}

} // namespace

void OnTerminationRequest(QObject *Context, std::function<void()> Handler)
{
    // Descriptors already set mean an earlier call succeeded: its Handler stays and this one is
    // ignored.
    if (SignalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0)
        return;
    auto *Notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, Context);
    QObject::connect(Notifier, &QSocketNotifier::activated, Context, [Handler = std::move(Handler)] {
        char Byte;
        // Takes the byte out, since the notifier would otherwise fire again for the same signal.
        [[maybe_unused]] const auto Read = ::read(SignalPipe[1], &Byte, 1);
        Handler();
    });
    // Installed last, so that WriteSignal cannot run before the socket pair and its notifier
    // exist.
    struct sigaction Action = {};
    Action.sa_handler = WriteSignal;
    sigemptyset(&Action.sa_mask);
    // Lets system calls that can be restarted resume after the signal instead of failing with
    // EINTR.
    Action.sa_flags = SA_RESTART;
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(Signal, &Action, nullptr);
}

#else

void OnTerminationRequest(QObject *, std::function<void()>) {}

#endif
