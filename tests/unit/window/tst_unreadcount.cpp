// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The unread count read from the mail page's titles.

#include "window/unreadcount.h"

#include <QTest>

// Lets Qt's meta-type system carry the optional, which the "count" column and its QFETCH rely on.
Q_DECLARE_METATYPE(std::optional<int>)

class TestUnreadCount : public QObject
{
    Q_OBJECT

private slots:
    // The rows keep two results apart: 0 means the title was understood and shows nothing unread,
    // while an empty optional means no count could be read from it.
    void countFromTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<int>>("count");
        const std::optional<int> Unknown;

        QTest::newRow("the provider's title") << "Inbox (3) - someone@example.com - Mail" << std::optional(3);
        QTest::newRow("nothing unread") << "Inbox - someone@example.com - Mail" << std::optional(0);
        QTest::newRow("only the name") << "Inbox" << std::optional(0);
        QTest::newRow("zero") << "Inbox (0)" << std::optional(0);
        QTest::newRow("grouped by commas") << "Inbox (12,345)" << std::optional(12345);
        QTest::newRow("grouped by dots") << "Recibidos (12.345) - alguien@example.com - Correo" << std::optional(12345);
        // The separator is written as an escape because a no-break space looks like a plain one in
        // the source. The group "234" joins the "1" to give 1234.
        QTest::newRow("grouped by a no-break space")
            << QStringLiteral("Boîte de réception (1\u00A0234)") << std::optional(1234);
        QTest::newRow("two groups") << "Inbox (1,234,567) - x" << std::optional(1234567);
        QTest::newRow("Spanish") << "Recibidos (3) - alguien@example.com - Correo" << std::optional(3);
        QTest::newRow("Catalan, apostrophe and spaces in the name")
            << "Safata d'entrada (3) - algú@example.com - Correu" << std::optional(3);
        QTest::newRow("Catalan, nothing unread") << "Safata d'entrada - algú@example.com - Correu" << std::optional(0);
        QTest::newRow("spaces inside the parentheses") << "Inbox ( 7 ) - x" << std::optional(7);
        QTest::newRow("the first parentheses count") << "Inbox (2) (5) - x" << std::optional(2);
        // Position decides here: these parentheses come after the " - ", so they are ignored and
        // the count is 0. The same kind of word directly after the name, as in "Inbox (three)",
        // makes the count unknown.
        QTest::newRow("parentheses later in the title are not the count") << "Inbox - Mail (beta)" << std::optional(0);
        QTest::newRow("the sign-in page") << "Sign in - Fake Accounts" << std::optional(0);
        QTest::newRow("largest int") << "Inbox (2147483647)" << std::optional(2147483647);

        QTest::newRow("empty") << "" << Unknown;
        QTest::newRow("blank") << "   " << Unknown;
        QTest::newRow("words in the parentheses") << "Inbox (three) - x" << Unknown;
        QTest::newRow("empty parentheses") << "Inbox () - x" << Unknown;
        QTest::newRow("never closed") << "Inbox (3 - x" << Unknown;
        QTest::newRow("no name before them") << "(3) - x" << Unknown;
        QTest::newRow("negative") << "Inbox (-3)" << Unknown;
        // A separator must be followed by exactly three digits, so "1,5" is not read as 15, nor
        // "12,34" as 1234.
        QTest::newRow("a fraction") << "Inbox (1,5)" << Unknown;
        QTest::newRow("a bad group") << "Inbox (12,34)" << Unknown;
        QTest::newRow("mixed separators") << "Inbox (1,234.567)" << Unknown;
        QTest::newRow("a trailing separator") << "Inbox (1,)" << Unknown;
        // One more than the largest int accepted above; the result must be unknown, not a wrapped
        // negative number.
        QTest::newRow("beyond int") << "Inbox (2147483648)" << Unknown;
        // Too large even for 64 bits, so parsing into a wider integer first would not be enough.
        QTest::newRow("far beyond int") << "Inbox (99999999999999999999999)" << Unknown;
    }

    void countFromTitle()
    {
        QFETCH(QString, title);
        QFETCH(std::optional<int>, count);
        // An empty optional equals only another empty one, so returning 0 for an unreadable title
        // fails.
        QCOMPARE(UnreadCount(title), count);
    }
};

// Runs without an application object, since the test only passes strings to a function.
QTEST_APPLESS_MAIN(TestUnreadCount)
#include "tst_unreadcount.moc"
