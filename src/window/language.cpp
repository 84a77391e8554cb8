// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "engine/browserengine.h"
#include "platform/langid.h"
#include "platform/uilanguage.h"

#include <QLabel>

void TForm1::Localize()
{
    // The same rule picks the language of the program's other texts (app/translations.cpp).
    const TUiLanguage Language = UiLanguage(UserDefaultLangId());
    if (Language == TUiLanguage::English)
        return; // the designed English wording
    const bool Spanish = Language == TUiLanguage::Spanish;
    for (const TAppRow &Row : FRows)
        Row.Label->setText(QString::fromUtf8(Spanish ? Row.App->CaptionSpanish : Row.App->CaptionCatalan));
    // The engine takes the pages' language at any time: the first loads, sent later in FormCreate, ask
    // for it already.
    FEngine.SetLocale(Spanish ? QStringLiteral("es") : QStringLiteral("ca"));
}
