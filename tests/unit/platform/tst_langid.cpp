// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/langid.h"

#include "environment.h"

#include <QTest>

namespace {

// Checks how locale names become Windows language identifiers, first from a name given directly,
// then from the one the environment selects. The second test fills four variables for each row and
// asks for the user's default, so it covers both the precedence between them and the conversion.
// This array fixes the order in which the values of a row are assigned: it must stay in step with
// the array of values in userDefaultFromEnvironment(), or rows would set the wrong variables
// without any error.
const char *const LocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

} // namespace

class TestLangId : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();

    void fromLocaleName_data();
    void fromLocaleName();
    void userDefaultFromEnvironment_data();
    void userDefaultFromEnvironment();

private:
    // The same names as in LocaleVariables; a variable added there has to be added here to be
    // restored.
    const TKeptEnvironment FKept{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
};

void TestLangId::cleanupTestCase() { FKept.Restore(); }

void TestLangId::fromLocaleName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("langId");

    // Spanish: primary language 0x0A, the sublanguage Windows gives each country.
    const struct
    {
        const char *Country;
        int LangId;
    } Spanish[] = {{"ES", 0x0C0A}, {"MX", 0x080A}, {"GT", 0x100A},  {"CR", 0x140A}, {"PA", 0x180A}, {"DO", 0x1C0A},
                   {"VE", 0x200A}, {"CO", 0x240A}, {"PE", 0x280A},  {"AR", 0x2C0A}, {"EC", 0x300A}, {"CL", 0x340A},
                   {"UY", 0x380A}, {"PY", 0x3C0A}, {"BO", 0x400A},  {"SV", 0x440A}, {"HN", 0x480A}, {"NI", 0x4C0A},
                   {"PR", 0x500A}, {"US", 0x540A}, {"419", 0x580A}, {"CU", 0x5C0A}};
    for (const auto &Row : Spanish) {
        // The sublanguage sits above the low ten bits: for es_MX.UTF-8 it is 2, and 2 << 10 | 0x0A
        // is 0x080A.
        const QString Name = QStringLiteral("es_%1.UTF-8").arg(QLatin1String(Row.Country));
        QTest::newRow(qPrintable(Name)) << Name << Row.LangId;
    }
    // The same country as es_ES, but sublanguage 1 instead of 3, so the part after the underscore
    // must not be dropped.
    QTest::newRow("es-ES traditional sort") << "es-ES_tradnl" << 0x040A;
    QTest::newRow("es alone") << "es" << 0x0C0A;
    QTest::newRow("es-MX tag") << "es-MX" << 0x080A;
    QTest::newRow("es-419 tag") << "es-419" << 0x580A;
    QTest::newRow("letter case") << "ES_mx.utf8" << 0x080A;
    QTest::newRow("@euro ignored") << "es_ES@euro" << 0x0C0A;
    // A known language with a country that has no identifier does not fall back to plain Spanish,
    // 0x0C0A; the same holds for ca_AD below.
    QTest::newRow("country without identifier") << "es_GQ.UTF-8" << 0x0C00;

    QTest::newRow("ca_ES") << "ca_ES.UTF-8" << 0x0403;
    QTest::newRow("ca alone") << "ca" << 0x0403;
    // The modifier counts here, while @euro above changes nothing. The variant gives 0x0803 in
    // each spelling, with or without the country.
    QTest::newRow("ca_ES@valencia") << "ca_ES.UTF-8@valencia" << 0x0803;
    QTest::newRow("ca@valencia") << "ca@valencia" << 0x0803;
    QTest::newRow("ca-ES-valencia tag") << "ca-ES-valencia" << 0x0803;
    QTest::newRow("ca_AD") << "ca_AD.UTF-8" << 0x0C00;

    QTest::newRow("en_US") << "en_US.UTF-8" << 0x0409;
    QTest::newRow("en_GB") << "en_GB.UTF-8" << 0x0809;
    QTest::newRow("fr_FR") << "fr_FR.UTF-8" << 0x040C;
    QTest::newRow("fr_CA") << "fr_CA" << 0x0C0C;
    QTest::newRow("de_DE") << "de_DE.UTF-8" << 0x0407;
    QTest::newRow("pt_BR") << "pt_BR.UTF-8" << 0x0416;
    // The script stands between language and country; taking the second part for the country would
    // miss TW.
    QTest::newRow("zh-Hant-TW script skipped") << "zh-Hant-TW" << 0x0404;

    QTest::newRow("C") << "C" << 0x0409;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << 0x0409;
    QTest::newRow("POSIX") << "POSIX" << 0x0409;
    // An empty name is treated like the C locale, not like an unknown language, which gives
    // 0x0C00.
    QTest::newRow("empty") << "" << 0x0409;
    QTest::newRow("unknown language") << "xx_YY.UTF-8" << 0x0C00;
    QTest::newRow("one letter") << "e" << 0x0C00;
    QTest::newRow("non-ASCII") << QStringLiteral(u"españ_ES") << 0x0C00;
    QTest::newRow("garbage") << "!!@@..__" << 0x0C00;
    // The name begins like a valid es_ES, but the surplus parts make all of it unknown.
    QTest::newRow("too many parts") << "es_ES_MX_AR" << 0x0C00;
}

void TestLangId::fromLocaleName()
{
    QFETCH(QString, name);
    QFETCH(int, langId);
    QCOMPARE(int(LangIdFromLocaleName(name)), langId);
}

void TestLangId::userDefaultFromEnvironment_data()
{
    // Columns in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG; a null value leaves the variable unset.
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<int>("langId");
    const QByteArray Unset;

    QTest::newRow("nothing set") << Unset << Unset << Unset << Unset << 0x0409;
    QTest::newRow("LANG") << Unset << Unset << Unset << QByteArray("es_MX.UTF-8") << 0x080A;
    // The rows from here on give each variable a different language, so the identifier shows which
    // one was used.
    QTest::newRow("LC_MESSAGES over LANG")
        << Unset << Unset << QByteArray("ca_ES.UTF-8") << QByteArray("es_MX.UTF-8") << 0x0403;
    QTest::newRow("LC_ALL over both") << Unset << QByteArray("fr_FR.UTF-8") << QByteArray("ca_ES.UTF-8")
                                      << QByteArray("es_MX.UTF-8") << 0x040C;
    // An empty variable counts as unset, so the search goes on to LANG.
    QTest::newRow("empty LC_ALL skipped") << Unset << QByteArray("") << Unset << QByteArray("es_MX") << 0x080A;
    QTest::newRow("LANGUAGE first entry over all")
        << QByteArray("ca:es") << QByteArray("fr_FR.UTF-8") << Unset << QByteArray("de_DE.UTF-8") << 0x0403;
    QTest::newRow("LANGUAGE empty entries skipped")
        << QByteArray("::es_MX:ca") << Unset << Unset << QByteArray("de_DE.UTF-8") << 0x080A;
    // LANGUAGE only refines a locale chosen by the other three variables; without one the default
    // stays 0x0409.
    QTest::newRow("LANGUAGE alone ignored") << QByteArray("es_MX") << Unset << Unset << Unset << 0x0409;
    QTest::newRow("LANGUAGE with only empty locales ignored")
        << QByteArray("ca") << QByteArray("") << QByteArray("") << QByteArray("") << 0x0409;
    QTest::newRow("empty LANGUAGE") << QByteArray("") << Unset << Unset << QByteArray("es_CL.UTF-8") << 0x340A;
    QTest::newRow("C locale ignores LANGUAGE") << QByteArray("es") << Unset << Unset << QByteArray("C.UTF-8") << 0x0409;
    // LC_ALL alone decides that the locale is POSIX; the ca_ES in LANG does not bring LANGUAGE
    // back into play.
    QTest::newRow("LC_ALL=POSIX ignores LANGUAGE")
        << QByteArray("es") << QByteArray("POSIX") << Unset << QByteArray("ca_ES.UTF-8") << 0x0409;
    // A locale that is set but unknown stays 0x0C00 and is not replaced by the 0x0409 used when
    // nothing is set.
    QTest::newRow("unknown language") << Unset << Unset << Unset << QByteArray("xx_YY.UTF-8") << 0x0C00;
}

void TestLangId::userDefaultFromEnvironment()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    const QByteArray Values[] = {language, lcAll, lcMessages, lang};
    // All four are assigned for every row, unset ones included, so nothing remains from the row
    // before.
    for (int I = 0; I < 4; ++I)
        SetEnvironmentVariable(LocaleVariables[I], Values[I]);
    QFETCH(int, langId);
    QCOMPARE(int(UserDefaultLangId()), langId);
}

QTEST_GUILESS_MAIN(TestLangId)
#include "tst_langid.moc"
