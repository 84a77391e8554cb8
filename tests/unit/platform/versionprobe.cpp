// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/utilitats.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

// Prints GetAppVersion() of this program between brackets; "--no-app" asks before any application object
// exists.
int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--no-app") == 0) {
        std::printf("[%s]\n", GetAppVersion().toUtf8().constData());
        return 0;
    }
    QCoreApplication App(argc, argv);
    std::printf("[%s]\n", GetAppVersion().toUtf8().constData());
    return 0;
}
