// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/restpolicy.h"

#include "settings/inifile.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr std::chrono::minutes DefaultDelay{10};
constexpr std::chrono::minutes ShortestDelay{1};
constexpr std::chrono::minutes LongestDelay{24 * 60};

} // namespace

bool MayRest(TPageApplication Application)
{
    switch (Application) {
    case TPageApplication::Mail:
    case TPageApplication::Calendar:
        return false;
    case TPageApplication::Contacts:
    case TPageApplication::Tasks:
        return true;
    }
    return false;
}

TPageState RestingState(TPageApplication Application, std::optional<std::chrono::milliseconds> HiddenFor,
                        TPageState Recommended, std::chrono::milliseconds Delay)
{
    if (!MayRest(Application) || Delay <= std::chrono::milliseconds::zero() || !HiddenFor || *HiddenFor < Delay)
        return TPageState::Active;
    return Recommended;
}

std::chrono::minutes RestDelayFromSetting(const QString &Stored)
{
    if (Stored.isNull())
        return DefaultDelay;
    qint64 Minutes = 0;
    if (const std::optional<qint32> Value = ParseIniInteger(Stored)) {
        Minutes = *Value;
    } else {
        // A decimal number too long for the reader still says which end it means.
        static const QRegularExpression LongNumber(QStringLiteral("^([+-]?)[0-9]+$"));
        const QRegularExpressionMatch Match = LongNumber.match(Stored);
        if (!Match.hasMatch())
            return DefaultDelay;
        Minutes = Match.captured(1) == QLatin1String("-") ? -1 : LongestDelay.count() + 1;
    }
    if (Minutes == 0)
        return std::chrono::minutes::zero();
    return std::chrono::minutes(std::clamp<qint64>(Minutes, ShortestDelay.count(), LongestDelay.count()));
}

std::chrono::minutes ReadRestDelay(const TIniFile &Ini)
{
    return RestDelayFromSetting(Ini.ReadString(RestSection, RestKey, QString()));
}
