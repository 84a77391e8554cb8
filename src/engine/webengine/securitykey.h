// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// The engine asks the program for the user's part in a site's use of a security key (or passkey) from Qt
// WebEngine 6.7 on; earlier releases ask nothing, and use keys that need only a touch by themselves.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)

class QWebEngineWebAuthUxRequest;
class QWidget;

// Answers Request with a TSecurityKeyDialog modal to Window, one step per state of the request, until the request
// completes, fails for good or is cancelled; the user's cancel cancels the request at once.
void AnswerSecurityKey(QWebEngineWebAuthUxRequest *Request, QWidget *Window);

#endif
