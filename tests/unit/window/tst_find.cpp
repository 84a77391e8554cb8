// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Find in page on fake panes: the bar over the visible pane, its keys, its count, and its following the
// user to another pane.

#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "widgets/findbar.h"

#include <QLabel>
#include <QLineEdit>

// Drives the bar with key events through the main form and checks both directions of its traffic.
// Typed text and keys come out as entries in the Searches list of a fake pane; results go in as
// findResult signals which the tests emit for a pane. Each test row gets a fresh window from init,
// already signed in, and opens the bar itself with Open. Searches grows over a whole test, so
// expected lists start at the first key typed.
class TestFind : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    TFindBar *Bar() const { return W.Child<TFindBar>(QStringLiteral("FindBar1")); }
    void Open()
    {
        QTest::keyClick(W.Form.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(Bar()->isVisible());
    }
    // The bar lies inside the pane, at its top.
    bool Over(const TCustomChromium *Pane) const
    {
        // The upper bound is one bar height below the pane's top: with a pane at y 50 and a bar 30
        // high, y 50 to 79 passes. Both geometries must be in the same parent's coordinates for
        // this to mean anything.
        return Pane->geometry().contains(Bar()->geometry()) && Bar()->y() - Pane->y() < Bar()->height();
    }

private slots:
    void init()
    {
        // Build comes first because the panes exist only after it; the sign-in is done before the
        // window is shown.
        W.Build();
        W.Calendar()->Arrive(ServiceAddress::Feed()); // signed in: the menu is there
        W.Show();
    }
    void cleanup() { W.TearDown(); }

    void ctrlFOpensTheBarOverTheVisiblePane()
    {
        QVERIFY(!Bar()->isVisible());
        Open();
        QVERIFY(Over(W.Pane(1)));
        QTRY_VERIFY(Bar()->FindEdit->hasFocus());
        // Strictly below the pane's top edge, which Over() alone would not demand.
        QVERIFY(Bar()->y() > W.Pane(1)->y());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("searches"); // after typing "abc"
        QTest::addColumn<bool>("open");
        // Each letter starts a search of its own, so three keys leave three entries before the key
        // under test adds a fourth.
        const QStringList Typed{"a", "ab", "abc"};
        QTest::newRow("Enter: next") << int(Qt::Key_Return) << int(Qt::NoModifier) << Typed + QStringList{"abc"}
                                     << true;
        QTest::newRow("keypad Enter: next")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Typed + QStringList{"abc"} << true;
        // The fake pane records a backward search as the text followed by " <".
        QTest::newRow("Shift+Enter: previous")
            << int(Qt::Key_Return) << int(Qt::ShiftModifier) << Typed + QStringList{"abc <"} << true;
        QTest::newRow("Esc: closed, marks cleared")
            << int(Qt::Key_Escape) << int(Qt::NoModifier) << Typed + QStringList{""} << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, searches);
        QFETCH(bool, open);
        Open();
        QTest::keyClicks(Bar()->FindEdit, QStringLiteral("abc"));
        QTest::keyClick(Bar()->FindEdit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(W.Mail()->Searches, searches);
        QCOMPARE(Bar()->isVisible(), open);
        // Only the visible pane may be searched; a hidden one must record nothing.
        QVERIFY(W.Calendar()->Searches.isEmpty());
    }

    void countAndTint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::newRow("matches") << "abc" << 2 << 5 << "2 of 5" << false;
        QTest::newRow("one") << "abc" << 1 << 1 << "1 of 1" << false;
        QTest::newRow("none") << "abc" << 0 << 0 << "0 of 0" << true;
    }

    void countAndTint()
    {
        QFETCH(QString, text);
        QFETCH(int, active);
        QFETCH(int, total);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        Open();
        // Read before any typing, so the later comparisons hold whatever palette the desktop uses.
        const QColor Normal = Bar()->FindEdit->palette().color(QPalette::Base);
        QTest::keyClicks(Bar()->FindEdit, text);
        emit W.Mail()->findResult(active, total);
        QCOMPARE(Bar()->LblMatches->text(), shown);
        QCOMPARE(Bar()->NothingFound(), red);
        const QColor Base = Bar()->FindEdit->palette().color(QPalette::Base);
        // Checks both ways: a changed colour when nothing is found, the untouched one when there
        // are matches.
        QCOMPARE(Base != Normal, red);
        if (red)
            QVERIFY(Base.red() > Base.green() && Base.red() > Base.blue());
        // a hidden pane's result is not the bar's
        emit W.Contacts()->findResult(7, 9);
        QCOMPARE(Bar()->LblMatches->text(), shown);
        // found again: the tint goes
        emit W.Mail()->findResult(1, 3);
        QVERIFY(!Bar()->NothingFound());
        // The exact former colour must return, not merely a less red one.
        QCOMPARE(Bar()->FindEdit->palette().color(QPalette::Base), Normal);
    }

    void followsTheUserToAnotherPane()
    {
        Open();
        QTest::keyClicks(Bar()->FindEdit, QStringLiteral("xy"));
        W.Click(QStringLiteral("imgTasks3"));
        QVERIFY(W.Pane(4)->Visible());
        QCOMPARE(W.Mail()->Searches.last(), QString()); // the mail pane's marks cleared
        // The new pane gets the whole text in one search, not "x" and then "xy" as when it was
        // typed.
        QCOMPARE(W.Tasks()->Searches, QStringList{"xy"});
        QVERIFY(Bar()->isVisible());
        QVERIFY(Over(W.Pane(4)));
        QTest::keyClick(Bar()->FindEdit, Qt::Key_Return);
        QCOMPARE(W.Tasks()->Searches, QStringList({"xy", "xy"}));
        // a closed bar does not follow
        QTest::keyClick(Bar()->FindEdit, Qt::Key_Escape);
        W.Click(QStringLiteral("imgMail3"));
        QVERIFY(!Bar()->isVisible());
        // The last entry is the clearing from when the mail pane was left. Coming back with the
        // bar closed adds no fourth one.
        QCOMPARE(W.Mail()->Searches, QStringList({"x", "xy", ""}));
    }

    void followsTheWindowsSize()
    {
        Open();
        W.Form->resize(W.Form->width() + 200, W.Form->height());
        QTRY_VERIFY(Over(W.Pane(1)));
        // The bar keeps to the right edge: one that stayed put while the pane grew by 200 pixels
        // would fail the limit of 40.
        QVERIFY(W.Pane(1)->geometry().right() - Bar()->geometry().right() < 40);
    }
};

// The tests create widgets, so they need the full application object this macro sets up; the moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFind)
#include "tst_find.moc"
