// SPDX-FileCopyrightText: 2027 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads that got no answer are tried again after a pause that doubles while they keep failing, and starts
// afresh once nothing is left to load or the network has changed.

#include "window/loadretry.h"

#include <QTest>

using namespace std::chrono_literals;

class TestLoadRetry : public QObject
{
    Q_OBJECT

private slots:
    void pauseDoublesWhileLoadsKeepFailing()
    {
        int Retries = 0;
        bool StillFailing = true;
        TLoadRetry Retry(
            [&] {
                ++Retries;
                return StillFailing;
            },
            nullptr, 20ms, 70ms);
        QVERIFY(!Retry.Due());

        // each retry fails again, as the engine reports it: 20, 40, 70 (the longest), 70 ms
        const std::chrono::milliseconds Pauses[] = {20ms, 40ms, 70ms, 70ms};
        for (int Round = 0; Round < 4; ++Round) {
            QCOMPARE(Retry.Pause(), Pauses[Round]);
            Retry.Failed();
            Retry.Failed(); // another pane's failure meanwhile: still one retry
            QVERIFY(Retry.Due());
            QTRY_COMPARE(Retries, Round + 1);
            QVERIFY(!Retry.Due());
        }
        // a retry that finds nothing left to load starts the pauses afresh
        StillFailing = false;
        Retry.Failed();
        QTRY_COMPARE(Retries, 5);
        QCOMPARE(Retry.Pause(), 20ms);
        QTest::qWait(150);
        QCOMPARE(Retries, 5); // and nothing more is due
    }

    void changeOfNetworkStartsAfresh()
    {
        int Retries = 0;
        TLoadRetry Retry(
            [&] {
                ++Retries;
                return true;
            },
            nullptr, 20ms, 1000ms);
        Retry.Failed();
        QTRY_COMPARE(Retries, 1);
        QCOMPARE(Retry.Pause(), 40ms);
        Retry.Failed();
        Retry.Reset();
        QVERIFY(!Retry.Due());
        QCOMPARE(Retry.Pause(), 20ms);
        QTest::qWait(100);
        QCOMPARE(Retries, 1);
    }
};

QTEST_GUILESS_MAIN(TestLoadRetry)
#include "tst_loadretry.moc"
