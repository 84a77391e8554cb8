// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/uilanguage.h"

TUiLanguage UiLanguage(quint16 LangId)
{
    constexpr quint16 LangCatalan = 0x0403;
    const int Primary = LangId & 0x3FF;
    const int Sublanguage = LangId >> 10;
    if (Primary == 0x0A && Sublanguage >= 1 && Sublanguage <= 20)
        return TUiLanguage::Spanish;
    if (LangId == LangCatalan)
        return TUiLanguage::Catalan;
    return TUiLanguage::English;
}

QString UiLanguageCode(TUiLanguage Language)
{
    switch (Language) {
    case TUiLanguage::Spanish:
        return QStringLiteral("es");
    case TUiLanguage::Catalan:
        return QStringLiteral("ca");
    case TUiLanguage::English:
        break;
    }
    return QString();
}
