// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fakeprovider.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

// The main function of an end-to-end test executable: prepares a private environment with the fake
// provider running and trusted (E2eEnvironment) before the application object exists, since the engine
// reads HOME, the XDG folders and its flags when it starts. The test object reaches the provider through
// FakeProvider::shared(). Exits with 1, saying why, when the environment cannot be made.
#define POSTVANE_E2E_MAIN(TestClass) POSTVANE_E2E_MAIN_PREPARED(TestClass, [] {})

// The same, with Prepare() run first: what the program does to its process before the application object
// exists (TWebEngine::PrepareProcess), so that in-process tests run the engine as the program does.
#define POSTVANE_E2E_MAIN_PREPARED(TestClass, Prepare)                                                                 \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        Prepare();                                                                                                     \
        E2eEnvironment environment;                                                                                    \
        if (!environment.setUp()) {                                                                                    \
            std::fprintf(stderr, "%s\n", qPrintable(environment.errorString()));                                       \
            return 1;                                                                                                  \
        }                                                                                                              \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass testObject;                                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&testObject, argc, argv);                                                                  \
    }
