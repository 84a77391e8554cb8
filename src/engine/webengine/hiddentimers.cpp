// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/hiddentimers.h"

#include <QRegularExpression>

namespace HiddenPageTimers {

QString KeepingTimers(const QString &Flags)
{
    if (Flags.contains(Feature))
        return Flags;
    // A switch starts the text or follows a blank; its value is quoted or runs to the next blank.
    static const QRegularExpression Disable(QStringLiteral(R"((?:^|\s)--disable-features=("[^"]*"|\S*))"));
    QRegularExpressionMatch Last;
    for (QRegularExpressionMatchIterator It = Disable.globalMatch(Flags); It.hasNext();)
        Last = It.next();
    if (!Last.hasMatch()) {
        const QString Switch = QStringLiteral("--disable-features=") + Feature;
        return Flags.trimmed().isEmpty() ? Switch : Flags + QLatin1Char(' ') + Switch;
    }
    const QString Value = Last.captured(1);
    const bool Quoted = Value.startsWith(QLatin1Char('"'));
    const QString List = Quoted ? Value.mid(1, Value.size() - 2) : Value;
    const QString Joined = List.isEmpty() ? Feature : List + QLatin1Char(',') + Feature;
    QString Result = Flags;
    Result.replace(Last.capturedStart(1), Last.capturedLength(1),
                   Quoted ? QLatin1Char('"') + Joined + QLatin1Char('"') : Joined);
    return Result;
}

void Prepare()
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            KeepingTimers(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")).toLocal8Bit());
}

} // namespace HiddenPageTimers
