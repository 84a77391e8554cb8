// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu's language and the pages' language, from the user's locale; the version label.

#include "environment.h"
#include "windowfixture.h"

#include "util/utilitats.h"

#include <QLabel>

// Builds the window under a chosen LANG and compares the menu's captions and the locale given to
// the engine. Unlike a fixture that builds in init, each test calls Build itself, because the
// environment must be set before the window is created.
class TestLanguage : public QObject
{
    Q_OBJECT

    TWindowFixture W;

private slots:
    // Other language variables from the surrounding environment could outrank the LANG a row sets,
    // so they go first.
    void init() { UnsetLanguageVariables(); }
    void cleanup() { W.TearDown(); }

    void menuLabelsAndPagesLanguage_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QStringList>("labels");
        // Empty where no language is set for the pages; those rows also expect the English
        // captions.
        QTest::addColumn<QString>("locale");
        const QStringList English{"Mail", "Calendar", "Contacts", "Tasks"};
        const QStringList Spanish{"Correo", "Calendario", "Contactos", "Tareas"};
        const QStringList Catalan{"Correo", "Calendari", "Contactes", "Tasques"};
        QTest::newRow("Spanish (Mexico)") << QByteArray("es_MX.UTF-8") << Spanish << "es";
        QTest::newRow("Spanish (Spain)") << QByteArray("es_ES.UTF-8") << Spanish << "es";
        // Has no encoding suffix, so the match must not depend on one.
        QTest::newRow("Spanish (Puerto Rico), the last of the twenty") << QByteArray("es_PR") << Spanish << "es";
        // The country counts as well as the language: Spanish with a country outside the accepted
        // ones falls back to English.
        QTest::newRow("Spanish (United States)") << QByteArray("es_US.UTF-8") << English << "";
        QTest::newRow("Catalan") << QByteArray("ca_ES.UTF-8") << Catalan << "ca";
        // The part after "@" counts too: ca_ES alone gives Catalan, the same with this modifier
        // gives English.
        QTest::newRow("Valencian") << QByteArray("ca_ES.UTF-8@valencia") << English << "";
        QTest::newRow("French") << QByteArray("fr_FR.UTF-8") << English << "";
        QTest::newRow("C") << QByteArray("C") << English << "";
    }

    void menuLabelsAndPagesLanguage()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QStringList, labels);
        qputenv("LANG", lang);
        W.Build();
        const QStringList Shown{W.Child<QLabel>(QStringLiteral("LblMail"))->text(),
                                W.Child<QLabel>(QStringLiteral("lblCalendar"))->text(),
                                W.Child<QLabel>(QStringLiteral("lblContacts"))->text(),
                                W.Child<QLabel>(QStringLiteral("lblTasks"))->text()};
        QCOMPARE(Shown, labels);
        QTEST(W.Engine->Locale, "locale");
        // the language is known before the first pages are asked for
        QCOMPARE(W.Engine->Journal.size(), 2);
        // Translated captions differ in length, "Calendario" against "Calendar", and each must fit
        // its label's width in the font in use. A failure prints the caption that was too wide.
        for (QLabel *Label :
             {W.Child<QLabel>(QStringLiteral("LblMail")), W.Child<QLabel>(QStringLiteral("lblCalendar")),
              W.Child<QLabel>(QStringLiteral("lblContacts")), W.Child<QLabel>(QStringLiteral("lblTasks"))})
            QVERIFY2(Label->fontMetrics().horizontalAdvance(Label->text()) <= Label->width(),
                     qPrintable(Label->text()));
    }

    void versionLabel()
    {
        W.Build();
        // this test program carries no version record: the label reads "v. " alone
        QCOMPARE(W.Child<QLabel>(QStringLiteral("lblversion"))->text(), QStringLiteral("v. ") + GetAppVersion());
        QCOMPARE(W.Child<QLabel>(QStringLiteral("lblversion"))->pos(), QPoint(9, 407));
        // The label takes the size its text asks for, so a longer version text would not be cut
        // off.
        QCOMPARE(W.Child<QLabel>(QStringLiteral("lblversion"))->size(),
                 W.Child<QLabel>(QStringLiteral("lblversion"))->sizeHint());
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
