// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The window with the keyboard alone, and as assistive technologies see it: Tab and F6 through the side menu,
// the visible page and the find bar; the menu's arrows, Enter and Space; its focus mark in both looks; the menu
// as a list of page tabs named in the user's language, the shown one selected, each pressed to choose it.

#include "config/serviceaddresses.h"
#include "environment.h"
#include "windowfixture.h"

#include "widgets/statusbar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>

class TestKeyboard : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    QWidget *Menu() const { return W.Child(QStringLiteral("PanelMenu")); }
    QWidget *Mark() const { return W.Child(QStringLiteral("MenuFocusMark")); }
    // The part of the window the keyboard is in: the menu, a pane by its name, or the find field.
    QString FocusPart() const
    {
        const QWidget *Focus = QApplication::focusWidget();
        if (!Focus)
            return QString();
        if (Focus == Menu())
            return QStringLiteral("menu");
        for (int Number = 1; Number <= 4; ++Number)
            if (W.Pane(Number)->isAncestorOf(Focus) || W.Pane(Number) == Focus)
                return W.Pane(Number)->objectName();
        return Focus->objectName();
    }
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : W.Form.get(),
                        static_cast<Qt::Key>(Key), Modifiers);
    }
    void SignIn()
    {
        W.Calendar()->Arrive(ServiceAddress::Feed());
        QVERIFY(Menu()->isVisible());
    }

private slots:
    void init()
    {
        UnsetLanguageVariables();
        W.Build();
        W.Show();
        W.Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W.Form.get()));
        SignIn();
    }
    void cleanup() { W.TearDown(); }

    void tabAndArrowsChooseAnApplication()
    {
        W.Mail()->setFocus();
        QCOMPARE(FocusPart(), QStringLiteral("crm1"));
        // from the page, Tab comes round to the menu, past every hidden pane
        for (int Presses = 0; Presses < 8 && FocusPart() != QStringLiteral("menu"); ++Presses) {
            Key(Qt::Key_Tab);
            QVERIFY(FocusPart() == QStringLiteral("menu") || FocusPart() == QStringLiteral("crm1"));
        }
        QCOMPARE(FocusPart(), QStringLiteral("menu"));
        // the mark starts on the shown application's cell, and shows
        QVERIFY(Mark()->isVisible());
        QCOMPARE(Mark()->geometry(), W.Child(QStringLiteral("imgMail3"))->geometry());
        Key(Qt::Key_Up);
        QCOMPARE(Mark()->geometry(), W.Child(QStringLiteral("imgMail3"))->geometry());
        Key(Qt::Key_End);
        QCOMPARE(Mark()->geometry(), W.Child(QStringLiteral("imgTasks3"))->geometry());
        Key(Qt::Key_Home);
        Key(Qt::Key_Down);
        QCOMPARE(Mark()->geometry(), W.Child(QStringLiteral("imgCalendar3"))->geometry());
        // Enter chooses it as a click does, and the keyboard goes on into its page
        Key(Qt::Key_Return);
        QCOMPARE(W.VisiblePanes(), QStringList{QStringLiteral("crm2")});
        QCOMPARE(W.Form->windowTitle().startsWith(QStringLiteral("TORVEN POSTVANE - ")), true);
        QCOMPARE(FocusPart(), QStringLiteral("crm2"));
        QVERIFY(!Mark()->isVisible());
        // Space too
        Menu()->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Down);
        Key(Qt::Key_Space);
        QCOMPARE(W.VisiblePanes(), QStringList{QStringLiteral("crm3")});
        // Ctrl+digit keeps working, and the cells' tool tips name the keys
        Key(Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(W.VisiblePanes(), QStringList{QStringLiteral("crm4")});
        QCOMPARE(W.Child(QStringLiteral("imgCalendar3"))->toolTip(),
                 QStringLiteral("Calendar (") + QKeySequence(Qt::CTRL | Qt::Key_2).toString(QKeySequence::NativeText) +
                     QLatin1Char(')'));
    }

    void f6CyclesTheParts()
    {
        Menu()->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_F6);
        QCOMPARE(FocusPart(), QStringLiteral("crm1"));
        Key(Qt::Key_F6);
        QCOMPARE(FocusPart(), QStringLiteral("menu"));
        // with the find bar open it is the third part
        Key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(FocusPart(), QStringLiteral("FindEdit"));
        Key(Qt::Key_F6);
        QCOMPARE(FocusPart(), QStringLiteral("menu"));
        Key(Qt::Key_F6);
        QCOMPARE(FocusPart(), QStringLiteral("crm1"));
        Key(Qt::Key_F6);
        QCOMPARE(FocusPart(), QStringLiteral("FindEdit"));
    }

    void theFocusMarkShowsInBothLooks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theFocusMarkShowsInBothLooks()
    {
        QFETCH(bool, dark);
        W.Form->SetDarkLook(dark);
        Menu()->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Down);
        const QImage Shot = W.Form->grab().toImage();
        const QRect Cell = W.Child(QStringLiteral("imgCalendar3"))->geometry().translated(Menu()->pos());
        // the mark's line is drawn over the cell's edge in a colour the cell itself does not have there
        const QColor Edge = Shot.pixelColor(Cell.left() + Cell.width() / 2, Cell.top());
        W.Form->SetDarkLook(dark);
        Menu()->clearFocus();
        const QImage Without = W.Form->grab().toImage();
        QVERIFY(Edge != Without.pixelColor(Cell.left() + Cell.width() / 2, Cell.top()));
        QCOMPARE(Edge, Mark()->palette().color(QPalette::Highlight));
        W.Form->SetDarkLook(false);
    }

    void theMenuIsAListOfPageTabs_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("English") << QByteArray("C") << QStringList{"Mail", "Calendar", "Contacts", "Tasks"};
        QTest::newRow("Spanish") << QByteArray("es_ES.UTF-8")
                                 << QStringList{"Correo", "Calendario", "Contactos", "Tareas"};
    }
    void theMenuIsAListOfPageTabs()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QStringList, names);
        qputenv("LANG", lang);
        W.Build();
        W.Show();
        SignIn();
        QAccessibleInterface *List = QAccessible::queryAccessibleInterface(Menu());
        QVERIFY(List);
        QCOMPARE(List->role(), QAccessible::PageTabList);
        QCOMPARE(List->childCount(), 5); // the cells, then the version
        QStringList Names;
        for (int Index = 0; Index < 4; ++Index) {
            QAccessibleInterface *Tab = List->child(Index);
            QCOMPARE(Tab->role(), QAccessible::PageTab);
            QCOMPARE(List->indexOfChild(Tab), Index);
            QCOMPARE(Tab->parent()->object(), Menu());
            QCOMPARE(Tab->state().selected, Index == 0);
            Names << Tab->text(QAccessible::Name);
        }
        QCOMPARE(Names, names);
        QVERIFY(List->child(4)->text(QAccessible::Name).startsWith(QStringLiteral("v. ")));
        // pressed, a tab chooses its application
        QAccessibleActionInterface *Press = List->child(1)->actionInterface();
        QVERIFY(Press);
        QCOMPARE(Press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        Press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(W.VisiblePanes(), QStringList{QStringLiteral("crm2")});
        QVERIFY(List->child(1)->state().selected);
        QVERIFY(!List->child(0)->state().selected);
        // the window is a frame named after its caption; the status bar reads its text
        QAccessibleInterface *Window = QAccessible::queryAccessibleInterface(W.Form.get());
        QCOMPARE(Window->role(), QAccessible::Window);
        QCOMPARE(Window->text(QAccessible::Name), W.Form->windowTitle());
        W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->SetPanelText(0, QStringLiteral("Loading..."));
        QCOMPARE(QAccessible::queryAccessibleInterface(W.Child(QStringLiteral("StatusBar1")))->text(QAccessible::Name),
                 QStringLiteral("Loading..."));
    }

    void nothingOfTheSignedOutLookIsAnnounced()
    {
        W.Build();
        W.Show();
        QAccessibleInterface *List = QAccessible::queryAccessibleInterface(Menu());
        QVERIFY(List->state().invisible);
        QVERIFY(List->child(0)->state().invisible);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
