// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The languages the engine checks: the pages' language and English, as far as their dictionaries exist.

#include "engine/webengine/spelling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks which spelling languages are chosen for a locale when a given set of dictionaries is on
// disk. The data function lists names; languages() turns them into entries of a temporary folder
// and passes that folder to Spelling::Languages. The expected order is the user's language first,
// then English.
class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void languages_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("dictionaries"); // present in the folder
        QTest::addColumn<QStringList>("languages");
        const QStringList All{"es-ES", "ca-ES", "en-US"};
        // English must appear once, not once as the user's language and once as the addition.
        QTest::newRow("English user") << QString() << All << QStringList{"en-US"};
        QTest::newRow("Spanish user") << "es" << All << QStringList{"es-ES", "en-US"};
        QTest::newRow("Catalan user") << "ca" << All << QStringList{"ca-ES", "en-US"};
        QTest::newRow("another language") << "de" << All << QStringList{"en-US"};
        QTest::newRow("Spanish missing: English only") << "es" << QStringList{"ca-ES", "en-US"} << QStringList{"en-US"};
        QTest::newRow("English missing: Catalan only") << "ca" << QStringList{"ca-ES", "es-ES"} << QStringList{"ca-ES"};
        QTest::newRow("none at all") << "es" << QStringList() << QStringList();
        // The slash is a mark for languages(), which then makes a folder named "es-ES.bdic": a
        // matching name that is no file must not count.
        QTest::newRow("a folder, not a file") << "es" << QStringList{"es-ES/"} << QStringList();
    }

    void languages()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, dictionaries);
        QFETCH(QStringList, languages);
        // Made anew for every row and removed at its end, so no dictionary leaks into the next
        // one.
        QTemporaryDir Folder;
        for (const QString &Name : dictionaries) {
            if (Name.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir(Folder.path()).mkdir(Name.chopped(1) + QStringLiteral(".bdic")));
                continue;
            }
            // Opening for writing creates an empty file. The rows therefore depend on its
            // presence, not on its contents.
            QFile File(Folder.filePath(Name + QStringLiteral(".bdic")));
            QVERIFY(File.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Spelling::Languages(locale, Folder.path()), languages);
    }

    // An empty path and a path that does not exist both have to give an empty list.
    void noFolderNoLanguages()
    {
        QCOMPARE(Spelling::Languages(QStringLiteral("es"), QString()), QStringList());
        QCOMPARE(Spelling::Languages(QStringLiteral("es"), QStringLiteral("/nonexistent/folder")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
