// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/langid.h"

#include <QStringList>

#include <optional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

struct TLangIdRow
{
    const char *Language; // ISO 639 code, lower case
    const char *Region;   // ISO 3166 code or UN M.49 number
    const char *Variant;  // "" or a variant with an identifier of its own
    quint16 LangId;
    bool Usual; // the country taken for the language named alone
};

// The identifiers Windows assigns to these locales. Spanish and Catalan are complete, because the window's
// wording depends on them; the others are the common ones. A locale missing here has no identifier.
// clang-format off
constexpr TLangIdRow LangIdTable[] = {
    {"es", "ES", "", 0x0C0A, true}, // modern sort
    {"es", "ES", "tradnl", 0x040A, false}, // traditional sort
    {"es", "MX", "", 0x080A, false},
    {"es", "GT", "", 0x100A, false},
    {"es", "CR", "", 0x140A, false},
    {"es", "PA", "", 0x180A, false},
    {"es", "DO", "", 0x1C0A, false},
    {"es", "VE", "", 0x200A, false},
    {"es", "CO", "", 0x240A, false},
    {"es", "PE", "", 0x280A, false},
    {"es", "AR", "", 0x2C0A, false},
    {"es", "EC", "", 0x300A, false},
    {"es", "CL", "", 0x340A, false},
    {"es", "UY", "", 0x380A, false},
    {"es", "PY", "", 0x3C0A, false},
    {"es", "BO", "", 0x400A, false},
    {"es", "SV", "", 0x440A, false},
    {"es", "HN", "", 0x480A, false},
    {"es", "NI", "", 0x4C0A, false},
    {"es", "PR", "", 0x500A, false},
    {"es", "US", "", 0x540A, false},
    {"es", "419", "", 0x580A, false}, // Latin America
    {"es", "CU", "", 0x5C0A, false},
    {"ca", "ES", "", 0x0403, true},
    {"ca", "ES", "valencia", 0x0803, false},
    {"en", "US", "", 0x0409, true},
    {"en", "GB", "", 0x0809, false},
    {"en", "AU", "", 0x0C09, false},
    {"en", "CA", "", 0x1009, false},
    {"en", "NZ", "", 0x1409, false},
    {"en", "IE", "", 0x1809, false},
    {"en", "ZA", "", 0x1C09, false},
    {"en", "JM", "", 0x2009, false},
    {"en", "029", "", 0x2409, false}, // Caribbean
    {"en", "BZ", "", 0x2809, false},
    {"en", "TT", "", 0x2C09, false},
    {"en", "ZW", "", 0x3009, false},
    {"en", "PH", "", 0x3409, false},
    {"en", "IN", "", 0x4009, false},
    {"en", "MY", "", 0x4409, false},
    {"en", "SG", "", 0x4809, false},
    {"fr", "FR", "", 0x040C, true},
    {"fr", "BE", "", 0x080C, false},
    {"fr", "CA", "", 0x0C0C, false},
    {"fr", "CH", "", 0x100C, false},
    {"fr", "LU", "", 0x140C, false},
    {"fr", "MC", "", 0x180C, false},
    {"de", "DE", "", 0x0407, true},
    {"de", "CH", "", 0x0807, false},
    {"de", "AT", "", 0x0C07, false},
    {"de", "LU", "", 0x1007, false},
    {"de", "LI", "", 0x1407, false},
    {"it", "IT", "", 0x0410, true},
    {"it", "CH", "", 0x0810, false},
    {"pt", "BR", "", 0x0416, false},
    {"pt", "PT", "", 0x0816, true},
    {"gl", "ES", "", 0x0456, true},
    {"eu", "ES", "", 0x042D, true},
    {"nl", "NL", "", 0x0413, true},
    {"nl", "BE", "", 0x0813, false},
    {"da", "DK", "", 0x0406, true},
    {"sv", "SE", "", 0x041D, true},
    {"sv", "FI", "", 0x081D, false},
    {"nb", "NO", "", 0x0414, true},
    {"nn", "NO", "", 0x0814, true},
    {"fi", "FI", "", 0x040B, true},
    {"pl", "PL", "", 0x0415, true},
    {"cs", "CZ", "", 0x0405, true},
    {"sk", "SK", "", 0x041B, true},
    {"hu", "HU", "", 0x040E, true},
    {"ro", "RO", "", 0x0418, true},
    {"el", "GR", "", 0x0408, true},
    {"tr", "TR", "", 0x041F, true},
    {"ru", "RU", "", 0x0419, true},
    {"uk", "UA", "", 0x0422, true},
    {"he", "IL", "", 0x040D, true},
    {"ar", "SA", "", 0x0401, true},
    {"ar", "EG", "", 0x0C01, false},
    {"hi", "IN", "", 0x0439, true},
    {"ja", "JP", "", 0x0411, true},
    {"ko", "KR", "", 0x0412, true},
    {"zh", "CN", "", 0x0804, true},
    {"zh", "TW", "", 0x0404, false},
    {"zh", "HK", "", 0x0C04, false},
    {"zh", "SG", "", 0x1004, false},
    {"zh", "MO", "", 0x1404, false},
};
// clang-format on

struct TLocaleParts
{
    QString Language;
    QString Region;
    QString Variant;
};

bool IsAsciiLetters(const QString &Text)
{
    for (QChar C : Text) {
        if (!((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z')))
            return false;
    }
    return true;
}

bool IsAsciiDigits(const QString &Text)
{
    for (QChar C : Text) {
        if (!(C >= u'0' && C <= u'9'))
            return false;
    }
    return true;
}

// Splits "ll_CC.codeset@modifier" or "ll-Scrp-CC-variant"; empty when the text is neither.
std::optional<TLocaleParts> SplitLocaleName(QString Name)
{
    TLocaleParts Parts;
    const qsizetype At = Name.indexOf(QLatin1Char('@'));
    if (At >= 0) {
        Parts.Variant = Name.mid(At + 1).toLower();
        Name.truncate(At);
    }
    const qsizetype Dot = Name.indexOf(QLatin1Char('.'));
    if (Dot >= 0)
        Name.truncate(Dot);

    const QStringList Subtags = Name.replace(QLatin1Char('-'), QLatin1Char('_')).split(QLatin1Char('_'));
    Parts.Language = Subtags.front().toLower();
    if (Parts.Language.size() < 2 || Parts.Language.size() > 3 || !IsAsciiLetters(Parts.Language))
        return std::nullopt;
    for (qsizetype I = 1; I < Subtags.size(); ++I) {
        const QString &Subtag = Subtags[I];
        const bool Letters = IsAsciiLetters(Subtag);
        if (Subtag.size() == 4 && Letters && Parts.Region.isEmpty())
            continue; // a script ("Latn", "Hant"): the country decides here
        const bool Country = (Subtag.size() == 2 && Letters) || (Subtag.size() == 3 && IsAsciiDigits(Subtag));
        if (Country && Parts.Region.isEmpty())
            Parts.Region = Subtag.toUpper();
        else if (Subtag.size() >= 5 && Subtag.size() <= 8 && Letters && Parts.Variant.isEmpty())
            Parts.Variant = Subtag.toLower();
        else
            return std::nullopt;
    }
    return Parts;
}

const TLangIdRow *FindRow(const QString &Language, const QString &Region, const QString &Variant)
{
    for (const TLangIdRow &Row : LangIdTable) {
        if (Language == QLatin1String(Row.Language) && Region == QLatin1String(Row.Region) &&
            Variant == QLatin1String(Row.Variant))
            return &Row;
    }
    return nullptr;
}

bool IsPosixLocale(const QString &Name)
{
    const QString Base = Name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    return Base.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ||
        Base.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0;
}

} // namespace

quint16 LangIdFromLocaleName(const QString &Name)
{
    const QString Trimmed = Name.trimmed();
    if (Trimmed.isEmpty() || IsPosixLocale(Trimmed))
        return LangIdEnglishUS;
    const auto Parts = SplitLocaleName(Trimmed);
    if (!Parts)
        return LangIdCustomDefault;

    QString Region = Parts->Region;
    if (Region.isEmpty()) {
        for (const TLangIdRow &Row : LangIdTable) {
            if (Row.Usual && Parts->Language == QLatin1String(Row.Language))
                Region = QLatin1String(Row.Region);
        }
    }
    const TLangIdRow *Row = FindRow(Parts->Language, Region, Parts->Variant);
    if (!Row && !Parts->Variant.isEmpty())
        Row = FindRow(Parts->Language, Region, QString()); // a modifier such as "@euro" changes nothing here
    return Row ? Row->LangId : LangIdCustomDefault;
}

quint16 UserDefaultLangId()
{
#ifdef Q_OS_WIN
    return GetUserDefaultLangID();
#else
    QString Messages;
    for (const char *Variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        Messages = qEnvironmentVariable(Variable);
        if (!Messages.isEmpty())
            break;
    }
    // gettext ignores LANGUAGE when the messages locale is the untranslated one, which it also is when none
    // of the three is set; so does this.
    if (Messages.isEmpty() || IsPosixLocale(Messages))
        return LangIdEnglishUS;
    const QStringList Preferred = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return LangIdFromLocaleName(Preferred.isEmpty() ? Messages : Preferred.front());
#endif
}
