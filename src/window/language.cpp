// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "engine/browserengine.h"
#include "platform/langid.h"
#include "platform/uilanguage.h"

#include "window/sidemenu.h"

void TForm1::Localize()
{
    // The same rule picks the language of the program's other texts (app/translations.cpp).
    const TUiLanguage Language = UiLanguage(UserDefaultLangId());
    if (Language == TUiLanguage::English)
        return; // the designed English wording
    const bool Spanish = Language == TUiLanguage::Spanish;
    for (const TAppRow &Row : FRows)
        PanelMenu->SetCaption(CellOf(Row),
                              QString::fromUtf8(Spanish ? Row.App->Caption.Spanish : Row.App->Caption.Catalan));
    // The engine takes the pages' language at any time: the first loads, sent later in FormCreate, ask
    // for it already.
    FEngine.SetLocale(Spanish ? QStringLiteral("es") : QStringLiteral("ca"));
}
