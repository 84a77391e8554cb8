// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Accounts: which names may be given, and where each account keeps its profile and its settings.

#include "settings/account.h"

#include <QTest>

// Runs two tables of rows, one on which names ValidAccountName accepts and one on the cache folder
// and ini path that TAccount builds from a name. Qt Test calls the slot ending in _data first,
// then the slot of the same name once for each row, which fetches its columns by name. The paths
// are compared as text, so the tests create no files.
class TestAccount : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters") << "work" << true;
        QTest::newRow("capitals, digits, - and _") << "Work-2_b" << true;
        QTest::newRow("one character") << "a" << true;
        // This row and the next fix the limit: 32 characters pass, 33 do not.
        QTest::newRow("32 characters") << QString(32, u'x') << true;
        QTest::newRow("33 characters") << QString(33, u'x') << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("hidden name") << ".work" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("blank") << "a b" << false;
        QTest::newRow("colon") << "c:" << false;
        QTest::newRow("non-ASCII letter") << QStringLiteral(u"se\u00f1or") << false;
        // Unicode counts U+FF11 as a digit, so a check by character class such as QChar::isDigit
        // would let this row through.
        QTest::newRow("full-width digit") << QStringLiteral(u"a\uff11") << false;
        // Built from a QChar because the literal "\0" would arrive as an empty string and only
        // repeat the row "empty".
        QTest::newRow("NUL") << QString(QChar(0)) << false;
        // In many regular expressions "$" also matches before a final line break, which would
        // accept this name.
        QTest::newRow("line break") << "a\n" << false;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(ValidAccountName(name), valid);
    }

    void folders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("defaultIni");
        QTest::addColumn<QString>("cache");
        QTest::addColumn<QString>("ini");
        const QString Config = QStringLiteral("/home/u/.config/TORVEN Postvane/pv.ini");
        QTest::newRow("default account") << "" << Config << "cache" << Config;
        QTest::newRow("named account") << "work" << Config << "accounts/work/cache"
                                       << "/home/u/.config/TORVEN Postvane/pv-work.ini";
        QTest::newRow("beside the executable") << "Work_2"
                                               << "/opt/pv/postvane.ini"
                                               << "accounts/Work_2/cache"
                                               << "/opt/pv/postvane-Work_2.ini";
        QTest::newRow("file name without folder") << "work"
                                                  << "pv.ini"
                                                  << "accounts/work/cache"
                                                  << "pv-work.ini";
        // The account name goes before the last dot of the file name: pv.x.ini becomes
        // pv.x-work.ini, and the dot in the folder a.b is not taken for the start of a suffix.
        QTest::newRow("dotted folder name") << "work"
                                            << "/a.b/pv.x.ini"
                                            << "accounts/work/cache"
                                            << "/a.b/pv.x-work.ini";
    }

    void folders()
    {
        QFETCH(QString, name);
        QFETCH(QString, defaultIni);
        QFETCH(QString, cache);
        QFETCH(QString, ini);
        const TAccount Account{name};
        // The empty name stands for the default account, whose ini path is the given one
        // unchanged.
        QCOMPARE(Account.IsDefault(), name.isEmpty());
        QCOMPARE(Account.CacheFolder(), cache);
        QCOMPARE(Account.IniPath(defaultIni), ini);
    }
};

// No application object is created, so these tests cannot come to depend on one.
QTEST_APPLESS_MAIN(TestAccount)
#include "tst_account.moc"
