// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The rest delay of hidden panes, from the settings file to each pane at start.

#include "confighome.h"
#include "testfiles.h"
#include "windowfixture.h"

using TMs = std::chrono::milliseconds;

// Each row writes a settings file, builds the window over it and reads the delay that every fake
// pane was given. The window is built in the test and not in init(), because the file has to be
// there first.
class TestRest : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    TConfigHome ConfigHome;
    // Path of the settings file inside the configuration folder made for the test.
    QString Ini;

private slots:
    void init()
    {
        QVERIFY(ConfigHome.Make());
        Ini = ConfigHome.Ini();
    }
    void cleanup() { W.TearDown(); }

    void delayFromTheSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("minutes");
        // clang-format off
        QTest::newRow("no file") << QByteArray() << 10;
        QTest::newRow("no section") << QByteArray("[Placement]\nMaximized=0\n") << 10;
        QTest::newRow("no key") << QByteArray("[Memory]\nOther=3\n") << 10;
        QTest::newRow("given") << QByteArray("[Memory]\nRestHiddenAfter=25\n") << 25;
        QTest::newRow("off") << QByteArray("[Memory]\nRestHiddenAfter=0\n") << 0;
        // A value that is not a number counts as missing and gives the default of 10 minutes.
        QTest::newRow("junk") << QByteArray("[Memory]\nRestHiddenAfter=soon\n") << 10;
        // Too long a delay is cut to 1440 minutes, which is one day.
        QTest::newRow("huge") << QByteArray("[Memory]\nRestHiddenAfter=100000\n") << 1440;
        // A negative value is raised to 1 and does not become 0, because 0 turns resting off.
        QTest::newRow("negative") << QByteArray("[Memory]\nRestHiddenAfter=-3\n") << 1;
        QTest::newRow("quoted, other case") << QByteArray("[memory]\nresthiddenafter = \"2\"\n") << 2;
        // clang-format on
    }

    void delayFromTheSettingsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, minutes);
        // A null array means that no file is written at all, which differs from writing an empty
        // one.
        if (!content.isNull())
            QVERIFY(WriteFile(Ini, content));
        W.Build();
        // The panes keep milliseconds: 25 minutes are compared as 1500000.
        const TMs Delay = std::chrono::minutes(minutes);
        using A = TPageApplication;
        const QList<A> Applications{A::Mail, A::Calendar, A::Contacts, A::Tasks};
        for (int Number = 1; Number <= 4; ++Number) {
            QVERIFY(W.Pane(Number)->Rest.has_value());
            // The delay comes with the application the pane belongs to, in the order of the pane
            // numbers.
            QVERIFY(W.Pane(Number)->Rest->first == Applications.at(Number - 1));
            QCOMPARE(W.Pane(Number)->Rest->second.count(), Delay.count());
        }
        // Reading writes nothing.
        if (!content.isNull())
            QCOMPARE(ReadFile(Ini), content);
    }
};

QTEST_MAIN(TestRest)
#include "tst_rest.moc"
