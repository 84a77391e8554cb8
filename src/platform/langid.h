// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// Windows language identifiers (LANGID: primary language in the low 10 bits, sublanguage in the high 6 bits)
// for the user's language, so that the window can compare them with the values Windows reports.

// A locale that has no identifier of its own, as Windows reports it for such a user locale
// (LOCALE_CUSTOM_DEFAULT).
inline constexpr quint16 LangIdCustomDefault = 0x0C00;
// English (United States): the program's own wording, used for the "C" and "POSIX" locales.
inline constexpr quint16 LangIdEnglishUS = 0x0409;

// The identifier of a POSIX locale name ("es_MX.UTF-8", "ca_ES@valencia", "es") or a BCP 47 tag ("es-MX",
// "es-419", "ca-ES-valencia"); letter case does not matter, and the encoding is ignored. "C", "POSIX" and an
// empty name give LangIdEnglishUS. A language the program knows without a country gives that language's
// usual country; a language or a language-country pair that Windows has no identifier for gives
// LangIdCustomDefault. A modifier counts only where it names a variant with an identifier of its own
// (ca_ES@valencia); others, such as "@euro", are ignored.
quint16 LangIdFromLocaleName(const QString &Name);

// The user's default language identifier. On Windows, as the system reports it. Elsewhere from the
// environment, as gettext reads it: the first non-empty of LC_ALL, LC_MESSAGES and LANG is the messages
// locale; when there is none, or it is "C" or "POSIX" (with any encoding), the result is LangIdEnglishUS and
// LANGUAGE is ignored; otherwise the first entry of the colon list in LANGUAGE, when there is one, wins over it.
quint16 UserDefaultLangId();
