// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/appdata.h"

#include "environment.h"

#include <QTest>

// Checks two lookups of per-user folders that depend on the process environment. Each data row
// holds raw values for one XDG variable and for HOME, and the test sets both before it calls the
// lookup, so a row never sees what an earlier one left. The expected text is an absolute path
// without a trailing separator, or an empty string when neither variable gives one. The
// environment is shared by the whole process, so it is put back once at the end.
class TestAppData : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void roamingFolder_data();
    void roamingFolder();
    void dataFolder_data();
    void dataFolder();

private:
    // Built with the test object, before the first row changes anything. A variable that a new
    // test sets belongs in this list too.
    const TKeptEnvironment FKept{"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"};
};

void TestAppData::cleanupTestCase() { FKept.Restore(); }

void TestAppData::roamingFolder_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected");
    // Null, unlike QByteArray(""): the variable is absent, where the "empty" rows have it present
    // without a value.
    const QByteArray Unset;

    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/srv/cfg") << QByteArray("/home/u") << "/srv/cfg";
    QTest::newRow("trailing separators dropped") << QByteArray("/srv/cfg//") << QByteArray("/home/u") << "/srv/cfg";
    QTest::newRow("relative XDG_CONFIG_HOME ignored")
        << QByteArray("cfg") << QByteArray("/home/u") << "/home/u/.config";
    // HOME ends in a separator here, and the result must still not be "/home/u//.config".
    QTest::newRow("empty XDG_CONFIG_HOME ignored") << QByteArray("") << QByteArray("/home/u/") << "/home/u/.config";
    QTest::newRow("HOME only") << Unset << QByteArray("/home/u") << "/home/u/.config";
    // The bytes C3 A9 are é in UTF-8. With HOME unset, the path can come from XDG_CONFIG_HOME
    // alone.
    QTest::newRow("non-ASCII") << QByteArray("/home/jos\xc3\xa9/cfg") << Unset << QStringLiteral(u"/home/josé/cfg");
    QTest::newRow("nothing to go by") << Unset << Unset << "";
    // A relative HOME gives no folder at all, rather than one that moves with the working
    // directory.
    QTest::newRow("relative HOME") << Unset << QByteArray("home") << "";
}

void TestAppData::roamingFolder()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    SetEnvironmentVariable("XDG_CONFIG_HOME", configHome);
    SetEnvironmentVariable("HOME", home);
    QCOMPARE(RoamingAppDataFolder(), expected);
}

void TestAppData::dataFolder_data()
{
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected");
    const QByteArray Unset;

    QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/data/") << QByteArray("/home/u") << "/srv/data";
    QTest::newRow("relative XDG_DATA_HOME ignored")
        << QByteArray("data") << QByteArray("/home/u") << "/home/u/.local/share";
    QTest::newRow("empty XDG_DATA_HOME ignored") << QByteArray("") << QByteArray("/home/u") << "/home/u/.local/share";
    QTest::newRow("HOME only") << Unset << QByteArray("/home/u") << "/home/u/.local/share";
    QTest::newRow("nothing to go by") << Unset << Unset << "";
    QTest::newRow("relative HOME") << Unset << QByteArray("home") << "";
}

void TestAppData::dataFolder()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    SetEnvironmentVariable("XDG_DATA_HOME", dataHome);
    SetEnvironmentVariable("HOME", home);
    QCOMPARE(UserDataFolder(), expected);
}

QTEST_GUILESS_MAIN(TestAppData)
#include "tst_appdata.moc"
