// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>

// Calls Handler on the user-interface thread when the process is asked to end (SIGTERM, SIGINT, SIGHUP:
// the session ending, a service manager, Ctrl+C), so that the window closes as if the user closed it.
// Does nothing where the platform has no such signals.
void OnTerminationRequest(QObject *Context, std::function<void()> Handler);
