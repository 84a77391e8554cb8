// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>

#include <signal.h>

// Asks a program started by a test to end as the session would (SIGTERM), and waits for it: its exit code,
// or -1 when it crashed or had to be killed after 30 s. A program that has already ended is not signalled: its
// process id is then 0, and kill(0) would end the test's whole process group.
inline int Terminate(QProcess &Program)
{
    if (Program.state() == QProcess::NotRunning)
        return Program.error() != QProcess::FailedToStart && Program.exitStatus() == QProcess::NormalExit
            ? Program.exitCode()
            : -1;
    ::kill(static_cast<pid_t>(Program.processId()), SIGTERM);
    if (!Program.waitForFinished(30000)) {
        Program.kill();
        Program.waitForFinished();
        return -1;
    }
    return Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
}
