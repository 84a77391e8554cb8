// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

// The serving loop of a fake service the tests start: prints "ready" for the test that waits for it, then
// serves until its standard input closes (the test that started it ended, or let it go). Returns the
// application's exit code.
inline int ServeUntilInputCloses(QCoreApplication &App)
{
    QSocketNotifier Input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&Input, &QSocketNotifier::activated, &App, [&App] {
        char Buffer[256];
        if (::read(STDIN_FILENO, Buffer, sizeof Buffer) <= 0)
            App.quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return App.exec();
}
