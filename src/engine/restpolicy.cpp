// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/restpolicy.h"

#include "settings/settings.h"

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
    return Settings::ParseMinutes(Settings::RestHiddenAfter, Stored);
}

std::chrono::minutes ReadRestDelay(const TSettingsFile &Settings) { return Settings.Read(Settings::RestHiddenAfter); }
