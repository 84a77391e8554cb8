// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own texts in Spanish and Catalan: "--help" as the built program prints it in each language,
// and translation files that hold a finished translation of every text the sources mark for translation.

#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using TLocale = QMap<QString, QString>;

// What the built program prints for "--help" in the given environment (variables with an empty value are
// left out), and its exit code.
std::pair<QString, int> Help(const TLocale &Locale)
{
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char *Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        Env.remove(QLatin1String(Name));
    for (auto It = Locale.begin(); It != Locale.end(); ++It)
        Env.insert(It.key(), It.value());
    QProcess Program;
    Program.setProcessEnvironment(Env);
    Program.start(QStringLiteral(POSTVANE_EXE), {QStringLiteral("--help")});
    if (!Program.waitForFinished(30000))
        return {QString(), -1};
    return {QString::fromUtf8(Program.readAllStandardOutput()),
            Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1};
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void helpInTheUsersLanguage_data()
    {
        QTest::addColumn<TLocale>("locale");
        QTest::addColumn<QString>("firstLine");
        using L = TLocale;
        // clang-format off
        QTest::newRow("no locale") << L{} << "Usage: postvane [--account NAME] [mailto:ADDRESS]";
        QTest::newRow("C") << L{{"LANG", "C.UTF-8"}} << "Usage: postvane [--account NAME] [mailto:ADDRESS]";
        QTest::newRow("Spanish") << L{{"LANG", "es_ES.UTF-8"}} << "Uso: postvane [--account NOMBRE] [mailto:DIRECCIÓN]";
        QTest::newRow("Spanish (Argentina)") << L{{"LANG", "es_AR.UTF-8"}} << "Uso: postvane [--account NOMBRE] [mailto:DIRECCIÓN]";
        QTest::newRow("Catalan") << L{{"LANG", "ca_ES.UTF-8"}} << "Ús: postvane [--account NOM] [mailto:ADREÇA]";
        QTest::newRow("Catalan first in LANGUAGE") << L{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "ca:es"}} << "Ús: postvane [--account NOM] [mailto:ADREÇA]";
        QTest::newRow("LC_ALL over LANG") << L{{"LANG", "ca_ES.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}} << "Uso: postvane [--account NOMBRE] [mailto:DIRECCIÓN]";
        QTest::newRow("Spanish (United States)") << L{{"LANG", "es_US.UTF-8"}} << "Usage: postvane [--account NAME] [mailto:ADDRESS]";
        QTest::newRow("Valencian") << L{{"LANG", "ca_ES.UTF-8@valencia"}} << "Usage: postvane [--account NAME] [mailto:ADDRESS]";
        QTest::newRow("French") << L{{"LANG", "fr_FR.UTF-8"}} << "Usage: postvane [--account NAME] [mailto:ADDRESS]";
        // clang-format on
    }

    void helpInTheUsersLanguage()
    {
        QFETCH(TLocale, locale);
        QFETCH(QString, firstLine);
        const auto [Text, ExitCode] = Help(locale);
        QCOMPARE(ExitCode, 0);
        QCOMPARE(Text.section(QLatin1Char('\n'), 0, 0), firstLine);
        // English is the program's own text, word for word; a translation keeps the options as they are typed
        if (firstLine.startsWith(QLatin1String("Usage")))
            QCOMPARE(Text, HelpText());
        else
            QVERIFY(Text != HelpText() && Text.contains(QLatin1String("  --help ")) &&
                    Text.contains(QLatin1String("  --version ")) &&
                    Text.contains(QLatin1String("postvane --help | --version\n")));
    }

    // lupdate, run on the sources as the build's update_translations target runs it, finds nothing new and
    // nothing left unfinished: every text the program marks for translation has its Spanish and Catalan.
    void everyTextTranslated_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Spanish") << QStringLiteral("postvane_es.ts");
        QTest::newRow("Catalan") << QStringLiteral("postvane_ca.ts");
    }

    void everyTextTranslated()
    {
        QFETCH(QString, file);
        QTemporaryDir Work;
        const QString Copy = Work.filePath(file);
        QVERIFY(QFile::copy(QStringLiteral(POSTVANE_TRANSLATIONS "/") + file, Copy));
        QProcess Update;
        Update.setProcessChannelMode(QProcess::MergedChannels);
        Update.start(QStringLiteral(POSTVANE_LUPDATE),
                     {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                      QStringLiteral("-I"), QStringLiteral(POSTVANE_SOURCES),
                      QStringLiteral("@" POSTVANE_TRANSLATED_SOURCES), QStringLiteral("-ts"), Copy});
        QVERIFY(Update.waitForFinished(60000));
        QCOMPARE(Update.exitCode(), 0);
        const QString Said = QString::fromLocal8Bit(Update.readAll());
        QVERIFY2(Said.contains(QLatin1String("(0 new and ")), qPrintable(Said));

        QFile Ts(Copy);
        QVERIFY(Ts.open(QIODevice::ReadOnly));
        QXmlStreamReader Xml(&Ts);
        int Messages = 0;
        QString Source;
        bool Numerus = false;
        while (!Xml.atEnd()) {
            if (Xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (Xml.name() == QLatin1String("message")) {
                Numerus = Xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (Xml.name() == QLatin1String("source")) {
                Source = Xml.readElementText();
                ++Messages;
            } else if (Xml.name() == QLatin1String("translation")) {
                const QString Type = Xml.attributes().value(QLatin1String("type")).toString();
                // A text that counts has one translation per plural form of the language, each finished.
                QStringList Forms;
                if (Numerus) {
                    while (Xml.readNextStartElement()) {
                        QVERIFY2(Xml.name() == QLatin1String("numerusform"), qPrintable(Source));
                        Forms << Xml.readElementText();
                    }
                } else {
                    Forms << Xml.readElementText();
                }
                QVERIFY2(Type.isEmpty() && Forms.size() == (Numerus ? 2 : 1), qPrintable(Source));
                for (const QString &Translation : std::as_const(Forms)) {
                    QVERIFY2(!Translation.isEmpty(), qPrintable(Source));
                    // a translation takes every argument its text has
                    for (const QString &Argument : {QStringLiteral("%1"), QStringLiteral("%2")})
                        QCOMPARE(Translation.contains(Argument), Source.contains(Argument));
                }
            }
        }
        QVERIFY(!Xml.hasError());
        QVERIFY(Messages > 0);
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
