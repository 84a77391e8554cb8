// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The activation token: what a desktop gives a program it starts, or a notification service with the user's
// click, so that the window system lets the program raise its window over the one the user was in. It is an
// opaque string: the program only hands it on. One that is not printable ASCII (a blank to "~") of 1 to
// MaxActivationTokenLength characters is none: it is dropped, and the window is still raised, as the window
// system then allows.
inline constexpr qsizetype MaxActivationTokenLength = 256;

// Token when it is one, else an empty string.
QString ValidActivationToken(const QString &Token);

// The token this process was started with: $XDG_ACTIVATION_TOKEN (Wayland), else $DESKTOP_STARTUP_ID (the X11
// start-up id); empty for none or a bad one.
QString StartActivationToken();

// Makes Token (empty for none) the one the window system is shown at the next raise of one of the program's
// windows, and only then, on the toolkit's platform PlatformName (QGuiApplication::platformName()). On Wayland
// the toolkit's platform takes $XDG_ACTIVATION_TOKEN at a window's next activation (as it is shown, or by
// QWindow::requestActivate()) and unsets it; without a token it is unset here, so that no token is used twice.
// Elsewhere it does nothing: under X11 the toolkit takes its start-up id only once, as the program starts.
// Said under the logging category postvane.activation.
void PrepareActivation(const QString &Token, const QString &PlatformName);
