// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// The language of the program's own wording: the menu labels, and every text the program shows or prints.
// Only exact matches count: Spanish as spoken in the United States and Valencian keep the English wording.
enum class TUiLanguage { English, Spanish, Catalan };

// Spanish for Spanish with one of its twenty country sublanguages (0x040A .. 0x500A), Catalan for 0x0403,
// English for any other language identifier.
TUiLanguage UiLanguage(quint16 LangId);

// The language's ISO 639 code ("es", "ca"); empty for English, the wording the program is written in.
QString UiLanguageCode(TUiLanguage Language);
