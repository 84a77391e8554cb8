// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// How a hidden pane's page rests: the policy for each application, and the delay the settings give.

#include "engine/restpolicy.h"

#include <QTest>

using namespace std::chrono_literals;
using TMs = std::chrono::milliseconds;

// The table columns hold these two enums by meta-type, the form in which addColumn and QFETCH pass
// them from a data function to its test.
Q_DECLARE_METATYPE(TPageApplication)
Q_DECLARE_METATYPE(TPageState)

class TestRestPolicy : public QObject
{
    Q_OBJECT

private slots:
    // Mail and calendar are expected to stay Active even after a day. Contacts and tasks take the
    // recommended state once the hidden time reaches a delay above zero.
    void state_data()
    {
        QTest::addColumn<TPageApplication>("application");
        QTest::addColumn<qint64>("hiddenMs"); // -1: shown
        QTest::addColumn<TPageState>("recommended");
        QTest::addColumn<qint64>("delayMs");
        QTest::addColumn<TPageState>("wanted");

        using A = TPageApplication;
        using S = TPageState;
        // Ten minutes in milliseconds: 10 * 60 * 1000. The type is qint64 because a streamed value
        // must have its column's exact type, which is also why bare numbers below are cast.
        constexpr qint64 Ten = 600000;
        constexpr qint64 Day = 86400000;
        // clang-format off
        QTest::newRow("mail hidden a day") << A::Mail << Day << S::Discarded << Ten << S::Active;
        QTest::newRow("calendar hidden a day") << A::Calendar << Day << S::Discarded << Ten << S::Active;
        QTest::newRow("calendar, engine says frozen") << A::Calendar << Day << S::Frozen << Ten << S::Active;
        // The limit is inclusive: 600000 ms hidden against a delay of 600000 rests, 599999 does
        // not.
        QTest::newRow("contacts hidden past the delay") << A::Contacts << Ten << S::Discarded << Ten << S::Discarded;
        QTest::newRow("tasks hidden past the delay") << A::Tasks << Ten + 1 << S::Discarded << Ten << S::Discarded;
        QTest::newRow("contacts hidden not long enough") << A::Contacts << Ten - 1 << S::Discarded << Ten << S::Active;
        QTest::newRow("contacts just hidden") << A::Contacts << qint64(0) << S::Discarded << Ten << S::Active;
        QTest::newRow("contacts shown") << A::Contacts << qint64(-1) << S::Discarded << Ten << S::Active;
        // Waiting longer never goes beyond the recommendation: after a day, Frozen is still
        // Frozen.
        QTest::newRow("tasks with typed text: frozen only") << A::Tasks << Day << S::Frozen << Ten << S::Frozen;
        QTest::newRow("tasks still loading: active") << A::Tasks << Day << S::Active << Ten << S::Active;
        // Zero means off, not "at once". A bare comparison would rest the page here, since
        // 86400000 >= 0.
        QTest::newRow("resting off") << A::Contacts << Day << S::Discarded << qint64(0) << S::Active;
        QTest::newRow("resting off, negative delay") << A::Tasks << Day << S::Discarded << qint64(-5) << S::Active;
        QTest::newRow("a short delay") << A::Contacts << qint64(300) << S::Discarded << qint64(250) << S::Discarded;
        QTest::newRow("tasks shown, typed text") << A::Tasks << qint64(-1) << S::Frozen << Ten << S::Active;
        // clang-format on
    }

    void state()
    {
        QFETCH(TPageApplication, application);
        QFETCH(qint64, hiddenMs);
        QFETCH(TPageState, recommended);
        QFETCH(qint64, delayMs);
        QFETCH(TPageState, wanted);
        // Shown and "hidden for 0 ms" are different inputs: -1 becomes an empty optional, 0 a
        // duration of zero.
        const std::optional<TMs> HiddenFor = hiddenMs < 0 ? std::nullopt : std::optional<TMs>(TMs(hiddenMs));
        QCOMPARE(RestingState(application, HiddenFor, recommended, TMs(delayMs)), wanted);
    }

    // Whole numbers are held to 1..1440 minutes, except that 0 stays 0; text that is no whole
    // number gives 10.
    void delayFromSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("minutes");
        // clang-format off
        QTest::newRow("missing") << QString() << 10;
        QTest::newRow("empty") << QString(QLatin1String("")) << 10;
        QTest::newRow("off") << QStringLiteral("0") << 0;
        QTest::newRow("one") << QStringLiteral("1") << 1;
        QTest::newRow("an hour") << QStringLiteral("60") << 60;
        QTest::newRow("a day") << QStringLiteral("1440") << 1440;
        QTest::newRow("above a day") << QStringLiteral("1441") << 1440;
        QTest::newRow("huge") << QStringLiteral("2147483647") << 1440;
        // Too large even for 64 bits, yet still expected at the upper limit and not at the default
        // of 10.
        QTest::newRow("beyond 32 bits") << QStringLiteral("99999999999999999999") << 1440;
        // A negative number goes to 1, not to 0, so it does not turn resting off.
        QTest::newRow("negative") << QStringLiteral("-5") << 1;
        QTest::newRow("very negative") << QStringLiteral("-99999999999999999999") << 1;
        // The prefix selects base 16: 1 * 16 + 14 = 30.
        QTest::newRow("hexadecimal") << QStringLiteral("0x1E") << 30;
        QTest::newRow("words") << QStringLiteral("ten") << 10;
        // A leading number is not enough: trailing text makes the whole value unreadable, so 10
        // and not 5.
        QTest::newRow("a unit") << QStringLiteral("5min") << 10;
        QTest::newRow("a fraction") << QStringLiteral("2.5") << 10;
        // clang-format on
    }

    void delayFromSetting()
    {
        QFETCH(QString, stored);
        QFETCH(int, minutes);
        // count() drops the unit, so the returned duration has to count in minutes for the table
        // to hold.
        QCOMPARE(RestDelayFromSetting(stored).count(), minutes);
    }
};

QTEST_APPLESS_MAIN(TestRestPolicy)
#include "tst_restpolicy.moc"
