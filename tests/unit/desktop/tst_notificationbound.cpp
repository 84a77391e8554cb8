// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The bounds on one application's notifications, on a clock of the test's own: how many reach the
// desktop at once and in a second, which one makes way, and the summary a flood is folded into.

#include "desktop/notificationbound.h"

#include <QTest>

class TestNotificationBound : public QObject
{
    Q_OBJECT

private slots:
    void arrivals_data()
    {
        QTest::addColumn<QStringList>("events");   // "key@ms" arrives; "-key" leaves the desktop
        QTest::addColumn<QStringList>("outcomes"); // per arrival: "show", "show -key" (key makes way), "fold"

        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("three at once, a fourth in the same second folded")
            << QStringList{"a@0", "b@10", "c@20", "d@30", "e@40"}
            << QStringList{"show", "show", "show", "fold", "fold"};
        QTest::newRow("a fourth a second later takes the oldest's place")
            << QStringList{"a@0", "b@0", "c@0", "d@1000", "e@1001"}
            << QStringList{"show", "show", "show", "show -a", "show -b"};
        QTest::newRow("the second slides")
            << QStringList{"a@0", "b@400", "c@800", "d@999", "e@1000", "f@1399", "g@1400"}
            << QStringList{"show", "show", "show", "fold", "show -a", "fold", "show -b"};
        QTest::newRow("one that left makes room")
            << QStringList{"a@0", "b@0", "c@0", "-b", "d@1000"}
            << QStringList{"show", "show", "show", "show"};
        QTest::newRow("a replacement keeps its place and counts in the second")
            << QStringList{"a@0", "a@100", "a@200", "a@300"}
            << QStringList{"show", "show", "show", "fold"};
        QTest::newRow("a replacement becomes the newest")
            << QStringList{"a@0", "b@0", "c@0", "a@1000", "d@2000", "e@2000"}
            << QStringList{"show", "show", "show", "show", "show -b", "show -c"};
        QTest::newRow("a replacement folded leaves the desktop")
            << QStringList{"a@0", "b@0", "c@0", "a@10", "d@1000"}
            << QStringList{"show", "show", "show", "fold", "show"};
        // clang-format on
    }

    void arrivals()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, outcomes);
        TNotificationBound Bound;
        QStringList Seen;
        for (const QString &Event : events) {
            if (Event.startsWith(QLatin1Char('-'))) {
                Bound.Gone(Event.mid(1));
                continue;
            }
            const QStringList Parts = Event.split(QLatin1Char('@'));
            const TNotificationBound::TArrival Arrival = Bound.Arrive(Parts[0], Parts[1].toLongLong());
            QString Outcome = Arrival.Show ? QStringLiteral("show") : QStringLiteral("fold");
            if (!Arrival.Evict.isEmpty())
                Outcome += QStringLiteral(" -") + Arrival.Evict;
            Seen << Outcome;
        }
        QCOMPARE(Seen, outcomes);
    }

    void aFloodIsFoldedIntoOneSummaryUpdatedOnceASecond()
    {
        TNotificationBound Bound;
        QVERIFY(!Bound.SummaryDue());
        int Shown = 0;
        for (int Index = 0; Index < 1000; ++Index)
            Shown += Bound.Arrive(QString::number(Index), Index / 10).Show; // 1,000 in 100 ms
        QCOMPARE(Shown, TNotificationBound::AtOnce);
        // due at once
        QVERIFY(Bound.SummaryDue() && *Bound.SummaryDue() <= 100);
        QCOMPARE(Bound.SummarySent(100), 1000 - TNotificationBound::AtOnce);
        QVERIFY(!Bound.SummaryDue()); // it tells all there is

        // more come: the summary's update waits a second from the last one
        for (int Index = 0; Index < 50; ++Index)
            Bound.Arrive(QStringLiteral("more %1").arg(Index), 200);
        QCOMPARE(Bound.SummaryDue(), std::optional<qint64>(1100));
        QCOMPARE(Bound.SummarySent(1100), 1047);

        // closed by the user: what comes later starts a new count
        Bound.SummaryClosed();
        QVERIFY(!Bound.SummaryDue());
        for (int Index = 0; Index < 10; ++Index)
            Bound.Arrive(QStringLiteral("later %1").arg(Index), 1500);
        QCOMPARE(Bound.SummaryDue(), std::optional<qint64>(2100));
        QCOMPARE(Bound.SummarySent(2100), 10 - TNotificationBound::PerSecond);
    }

    void summaryText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "1 new notification";
        QTest::newRow("two") << 2 << "2 new notifications";
        QTest::newRow("many") << 2497 << "2497 new notifications";
    }

    void summaryText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(TNotificationBound::SummaryText(count), text);
    }
};

QTEST_GUILESS_MAIN(TestNotificationBound)
#include "tst_notificationbound.moc"
