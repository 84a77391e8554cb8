// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "engine/restpolicy.h"
#include "settings/settings.h"

void TForm1::RestHiddenPanes()
{
    const std::chrono::milliseconds Delay = ReadRestDelay(TSettingsFile(ProgramSettingsFile()));
    for (const TAppRow &Row : FRows)
        Row.Pane->SetRest(Row.App->Page, Delay);
}
