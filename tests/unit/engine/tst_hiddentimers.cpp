// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine switches that keep hidden pages' timers: what is added to the user's own switches.

#include "engine/webengine/hiddentimers.h"

#include <QTest>

// Checks how HiddenPageTimers::KeepingTimers rewrites a string of Chromium switches so that
// IntensiveWakeUpThrottling is disabled, unless the user enabled it. Each row pairs the user's
// switches with the expected string, and the expected string is then fed back in as input.
class TestHiddenTimers : public QObject
{
    Q_OBJECT

private slots:
    void keepingTimers_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("kept");
        // The quoted value holds blanks and commas, so it shows that other switches come through
        // unchanged.
        const QString Rules = QStringLiteral(R"(--host-resolver-rules="MAP a.example 127.0.0.1:8443,MAP * ~NOTFOUND")");
        // clang-format off
        QTest::newRow("none") << "" << "--disable-features=IntensiveWakeUpThrottling";
        QTest::newRow("blanks only") << "  " << "--disable-features=IntensiveWakeUpThrottling";
        QTest::newRow("others") << Rules + " --disable-gpu" << Rules + " --disable-gpu --disable-features=IntensiveWakeUpThrottling";
        QTest::newRow("the user's disabled features") << "--disable-features=A,B --no-sandbox" << "--disable-features=A,B,IntensiveWakeUpThrottling --no-sandbox";
        // Chromium uses the last value of a repeated switch, so a name added to the first list
        // would have no effect.
        QTest::newRow("two lists: the last counts") << "--disable-features=A --disable-gpu --disable-features=B" << "--disable-features=A --disable-gpu --disable-features=B,IntensiveWakeUpThrottling";
        QTest::newRow("an empty list") << "--x --disable-features=" << "--x --disable-features=IntensiveWakeUpThrottling";
        // The name has to go before the closing quote to stay part of the value.
        QTest::newRow("a quoted list") << R"(--disable-features="A,B")" << R"(--disable-features="A,B,IntensiveWakeUpThrottling")";
        QTest::newRow("not a switch of its own") << "--my-disable-features=A" << "--my-disable-features=A --disable-features=IntensiveWakeUpThrottling";
        // An explicit choice by the user wins, and nothing is added.
        QTest::newRow("enabled by the user") << "--enable-features=IntensiveWakeUpThrottling" << "--enable-features=IntensiveWakeUpThrottling";
        QTest::newRow("disabled already") << "--disable-features=IntensiveWakeUpThrottling,A" << "--disable-features=IntensiveWakeUpThrottling,A";
        // clang-format on
    }

    void keepingTimers()
    {
        QFETCH(QString, flags);
        QFETCH(QString, kept);
        QCOMPARE(HiddenPageTimers::KeepingTimers(flags), kept);
        // a second time changes nothing
        QCOMPARE(HiddenPageTimers::KeepingTimers(kept), kept);
    }
};

QTEST_GUILESS_MAIN(TestHiddenTimers)
#include "tst_hiddentimers.moc"
