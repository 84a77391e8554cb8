// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <optional>

class TSettingsFile;

// What a pane's page may give up while the user does not look at it. A page rests in two steps, as the
// engine allows them: frozen (its scripts and timers stop, its memory stays) and discarded (its renderer
// ends; shown again, the page loads its address afresh).

// The application a pane shows.
enum class TPageApplication { Mail, Calendar, Contacts, Tasks };

// A page's state, from the most awake to the most rested.
enum class TPageState { Active, Frozen, Discarded };

// Whether the application's page may rest at all. Mail and Calendar never do: new-mail titles,
// notifications and reminders come from their pages while they are hidden.
bool MayRest(TPageApplication Application);

// The state wanted for a page of Application that has been hidden for HiddenFor (none while it is shown),
// when the engine recommends Recommended at most (it keeps a page that would lose what the user typed at
// Frozen) and pages rest after Delay (zero: never). A page that may rest and has been hidden for at least
// Delay goes as far towards Discarded as the recommendation allows; any other page is Active.
TPageState RestingState(TPageApplication Application, std::optional<std::chrono::milliseconds> HiddenFor,
                        TPageState Recommended, std::chrono::milliseconds Delay);

// The rest delay the settings file asks for: section [Memory], key RestHiddenAfter, in minutes. Missing or
// not a number: 10 minutes. 0: never. Other values are brought into 1 to 1440 minutes (a day).
std::chrono::minutes ReadRestDelay(const TSettingsFile &Settings);
// The same for the key's text as stored (blanks and quotes already removed); null when the key is missing.
std::chrono::minutes RestDelayFromSetting(const QString &Stored);
