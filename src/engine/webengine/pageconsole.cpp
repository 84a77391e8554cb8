// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/panepage.h"

#include "engine/webengine/chromium.h"

#include <QLoggingCategory>

namespace {

// Off at every level unless the user turns it on (QT_LOGGING_RULES="postvane.page.console=true"): the
// provider's pages, and the engine's own error page, write to their console all the time.
Q_LOGGING_CATEGORY(PageConsole, "postvane.page.console", QtFatalMsg)

} // namespace

void TPanePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel Level, const QString &Message, int Line,
                                         const QString &Source)
{
    // The line as the engine would have written it, with where it came from.
    const QString Where = Source.isEmpty() ? QString() : QStringLiteral(" (%1:%2)").arg(Source).arg(Line);
    switch (Level) {
    case InfoMessageLevel:
        qCInfo(PageConsole).noquote() << Message + Where;
        break;
    case WarningMessageLevel:
        qCWarning(PageConsole).noquote() << Message + Where;
        break;
    case ErrorMessageLevel:
        qCCritical(PageConsole).noquote() << Message + Where;
        break;
    }
}
