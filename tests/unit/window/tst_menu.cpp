// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The side menu on fake panes: the cells' looks, pointing, clicking, the reload button and the keys.

#include "config/servicehosts.h"
#include "windowfixture.h"

#include "widgets/image.h"
#include "widgets/statusbar.h"
#include "config/serviceaddresses.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

// Each test drives a freshly built window through the cells' handlers, the form's handlers or Qt's
// own input events, then reads the outcome from widget visibility, label fonts, the cursor, the
// caption and the panes' counters. Look() folds a cell's layers into one TCellLook value, so a
// check can compare the four cells at once. SignIn() has to come before a test relies on the menu,
// because the menu panel stays hidden until the calendar pane has arrived at the feed address. The
// override cursor belongs to the application and not to the window, so cleanup() empties it
// between tests.
enum class TCellLook { Selected, Pointed, Normal };

// The odd look a cell can be left in: a selected background with a regular label and a dimmed icon, or
// a normal background with a bold label and a bright icon.
enum class TOddLook { SelectedBackgroundDimmed, NormalBackgroundBold };

} // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so no test can lean on the
// window state another one left.
class TestMenu : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // Plain pointers to one cell's widgets. The struct owns nothing, and Cell() looks the widgets
    // up anew each time, so don't keep one beyond the life of the window.
    struct TCell
    {
        // Selected is the background of the chosen cell, Icon the bright picture and Icon2 the
        // dimmed one. Hit is the layer whose mouse handlers the tests call.
        TImage *Selected, *Icon, *Icon2, *Hit;
        QLabel *Label;
    };
    // Number counts from 1 to 4 and is not checked; anything else reads outside the table. Cell(2)
    // gives imgCalendar2, imgCalendarIcon, imgCalendarIcon2, imgCalendar3 and lblCalendar.
    TCell Cell(int Number) const
    {
        // The label names are spelled out because Mail's begins with a capital L and the others'
        // do not, and Qt compares object names case-sensitively.
        const char *Names[][2] = {
            {"Mail", "LblMail"}, {"Calendar", "lblCalendar"}, {"Contacts", "lblContacts"}, {"Tasks", "lblTasks"}};
        const QString App = QLatin1String(Names[Number - 1][0]);
        const auto Image = [this, &App](const char *Layer) {
            return W.Child<TImage>(QStringLiteral("img") + App + QLatin1String(Layer));
        };
        // The order must follow the members of TCell: four images of the same type would be
        // swapped without a compile error.
        return {Image("2"), Image("Icon"), Image("Icon2"), Image("3"),
                W.Child<QLabel>(QLatin1String(Names[Number - 1][1]))};
    }

    // The look a cell shows; fails the test when its layers make no look at all.
    TCellLook Look(int Number) const
    {
        const TCell C = Cell(Number);
        // isHidden() reports the widget's own state. isVisible() would be false for every layer in
        // the tests that never show the window.
        const bool Selected = !C.Selected->isHidden(), Bright = !C.Icon->isHidden(), Dim = !C.Icon2->isHidden();
        const bool Bold = C.Label->font().bold();
        // Selected and Pointed both have the bright icon; the background and the bold label tell
        // them apart, and both of these must agree.
        if (Selected && Bright && !Dim && Bold)
            return TCellLook::Selected;
        if (!Selected && Bright && !Dim && !Bold)
            return TCellLook::Pointed;
        // QVERIFY2 leaves with a plain return on failure, which a function returning a value does
        // not allow, hence the lambda. The return ends only the lambda: the test is marked as
        // failed, but Look() goes on and gives Normal.
        [&] {
            QVERIFY2(!Selected && !Bright && Dim && !Bold,
                     qPrintable(QStringLiteral("cell %1 has no look").arg(Number)));
        }();
        return TCellLook::Normal;
    }

    QList<TCellLook> Looks() const { return {Look(1), Look(2), Look(3), Look(4)}; }

    // Arriving at the feed without an earlier credentials request is the probe's answer for a
    // signed-in user.
    void SignIn() { W.Calendar()->Arrive(ServiceAddress::Feed()); }
    // Calls the handler directly, so the real mouse pointer does not move and no leave event
    // follows by itself.
    void Point(int Number) { Cell(Number).Hit->OnMouseMove(Cell(Number).Hit, {}, 5, 5); }
    void Leave(int Number) { Cell(Number).Hit->OnMouseLeave(Cell(Number).Hit); }
    // Points first, as a real mouse would. The cell stays pointed afterwards and the hand cursor
    // stays set until Leave() is called.
    void Click(int Number)
    {
        Point(Number);
        Cell(Number).Hit->OnClick(Cell(Number).Hit);
    }
    // Qt gives a null override cursor when none is set; that is reported as the arrow, so a test
    // can compare shapes without a null check.
    Qt::CursorShape Cursor() const
    {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    }
    bool IndicatorRunning() const { return W.Child<QTimer>(QStringLiteral("Timer1"))->isActive(); }

private slots:
    void init() { W.Build(); }
    void cleanup()
    {
        // Override cursors form a stack, and a test that ends on a Click() leaves an entry there.
        // Popping until none is left keeps the next test's Cursor() from seeing it.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        W.TearDown();
    }

    void startsWithMailSelected()
    {
        const QList<TCellLook> Expected{TCellLook::Selected, TCellLook::Normal, TCellLook::Normal, TCellLook::Normal};
        QCOMPARE(Looks(), Expected);
        QVERIFY(W.Child<TImage>(QStringLiteral("ImgOver"))->isHidden());
        QVERIFY(W.Child(QStringLiteral("PanelMenu"))->isHidden()); // until the probe says the user is signed in
        // Signing in reveals the menu but must not alter which cell is selected.
        SignIn();
        QCOMPARE(Looks(), Expected);
    }

    void pointingLightsAHiddenPanesCell()
    {
        SignIn();
        Point(2);
        QCOMPARE(Look(2), TCellLook::Pointed);
        QCOMPARE(Cursor(), Qt::PointingHandCursor);
        Leave(2);
        QCOMPARE(Look(2), TCellLook::Normal);
        QCOMPARE(Cursor(), Qt::ArrowCursor);

        // the selected cell changes nothing but the cursor
        Point(1);
        QCOMPARE(Look(1), TCellLook::Selected);
        QCOMPARE(Cursor(), Qt::PointingHandCursor);
        Leave(1);
        QCOMPARE(Look(1), TCellLook::Selected);
        QCOMPARE(Cursor(), Qt::ArrowCursor);
    }

    void clickSwitchesPaneLookAndCaption()
    {
        SignIn();
        W.Show();
        // The title arrives while the calendar pane is still hidden, so the caption checked below
        // can only be right if the title was kept for the later switch.
        W.Calendar()->TitleChange(QStringLiteral("Calendar - Week 50"));
        Click(2);
        Leave(2);
        QCOMPARE(W.VisiblePanes(), QStringList{"crm2"});
        QCOMPARE(Looks(),
                 QList<TCellLook>({TCellLook::Normal, TCellLook::Selected, TCellLook::Normal, TCellLook::Normal}));
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Calendar - Week 50"));
        // A pane passes the focus on to its focus proxy, so the proxy is what the form reports,
        // not the pane itself.
        QCOMPARE(W.Form->focusWidget(), W.Pane(2)->focusProxy());

        // a pane that has reported no title yet leaves the prefix alone in the caption
        Click(4);
        // The calendar's title must not linger here: the caption is the prefix followed by an
        // empty title.
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - "));
        QCOMPARE(W.VisiblePanes(), QStringList{"crm4"});
        QCOMPARE(Looks(),
                 QList<TCellLook>({TCellLook::Normal, TCellLook::Normal, TCellLook::Normal, TCellLook::Selected}));
    }

    void switchingAwayFromALoadingPaneClearsTheIndicator()
    {
        SignIn();
        QVERIFY(IndicatorRunning()); // the mail pane is still loading
        Click(3);
        QVERIFY(!IndicatorRunning());
        QVERIFY(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden());
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), QString());
        // the new pane's own loading shows from its next load start on
        W.Contacts()->LoadEnd();
        // The end of a load that began before the switch must not start the indicator; only the
        // next LoadStart() does.
        QVERIFY(!IndicatorRunning());
        W.Contacts()->LoadStart();
        QVERIFY(IndicatorRunning());
    }

    void reclickingTheSelectedCellKeepsTheIndicator()
    {
        SignIn();
        W.Show();
        W.Mail()->TitleChange(QStringLiteral("Inbox"));
        // A caption that no pane would produce. Without it the last check could pass on the text
        // set by the title change, with the click doing nothing.
        W.Form->setWindowTitle(QStringLiteral("something else"));
        Click(1);
        QVERIFY(IndicatorRunning());
        QCOMPARE(Looks(),
                 QList<TCellLook>({TCellLook::Selected, TCellLook::Normal, TCellLook::Normal, TCellLook::Normal}));
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox")); // rewritten
        QCOMPARE(W.Form->focusWidget(), W.Pane(1)->focusProxy());
    }

    // The calendar goes to the sign-in page and the mail pane then reaches the marked inbox, so
    // the window is signed out and in again with the calendar cell chosen. Look() can't be used on
    // the result, since the mixed layers match none of its three looks and would fail the test;
    // the layers are read one by one instead.
    void signOutWhileCalendarSelectedLeavesTheOddLook()
    {
        SignIn();
        Click(2);
        Leave(2);
        W.Calendar()->Arrive(QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin"));
        W.Mail()->Arrive(QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox"));
        QVERIFY(!W.Child(QStringLiteral("PanelMenu"))->isHidden());
        QCOMPARE(W.VisiblePanes(), QStringList{"crm1"});
        // Mail: selected background, regular label, dimmed icon; Calendar: normal background, bold, bright
        QVERIFY(!W.Child<TImage>(QStringLiteral("imgMail2"))->isHidden() &&
                !W.Child<TImage>(QStringLiteral("imgMailIcon2"))->isHidden() &&
                W.Child<TImage>(QStringLiteral("imgMailIcon"))->isHidden());
        QVERIFY(!W.Child<QLabel>(QStringLiteral("LblMail"))->font().bold());
        QVERIFY(W.Child<TImage>(QStringLiteral("imgCalendar2"))->isHidden() &&
                !W.Child<TImage>(QStringLiteral("imgCalendarIcon"))->isHidden());
        QVERIFY(W.Child<QLabel>(QStringLiteral("lblCalendar"))->font().bold());

        // a click on Mail does not mend it...
        Click(1);
        // The mail pane is already the visible one, so this click switches nothing and the
        // calendar's label stays bold.
        QVERIFY(W.Child<QLabel>(QStringLiteral("lblCalendar"))->font().bold());
        // ...a click on Calendar does
        Click(2);
        Leave(2);
        // Mail must read Normal here too, so the switch has repaired both cells.
        QCOMPARE(Looks(),
                 QList<TCellLook>({TCellLook::Normal, TCellLook::Selected, TCellLook::Normal, TCellLook::Normal}));
    }

    void reloadButton()
    {
        W.Form->ImgReloadMouseMove(W.Child<TImage>(QStringLiteral("ImgReload")), {}, 3, 3);
        QVERIFY(!W.Child<TImage>(QStringLiteral("ImgOver"))->isHidden());
        QCOMPARE(Cursor(), Qt::PointingHandCursor);
        W.Form->ImgReloadMouseLeave(W.Child<TImage>(QStringLiteral("ImgReload")));
        QVERIFY(W.Child<TImage>(QStringLiteral("ImgOver"))->isHidden());
        QCOMPARE(Cursor(), Qt::ArrowCursor);

        // usable in the signed-out look: it reloads the mail pane
        W.Form->ImgReloadClick(W.Child<TImage>(QStringLiteral("ImgReload")));
        QCOMPARE(W.Mail()->Reloads, 1);
        SignIn();
        Click(3);
        W.Form->ImgReloadClick(W.Child<TImage>(QStringLiteral("ImgReload")));
        QCOMPARE(W.Contacts()->Reloads, 1);
        // Still 1 from the signed-out click: the button reloads the visible pane alone.
        QCOMPARE(W.Mail()->Reloads, 1);

        // no visible pane: nothing to reload
        W.Pane(3)->hide();
        W.Form->ImgReloadClick(W.Child<TImage>(QStringLiteral("ImgReload")));
        // One reload each from the two earlier clicks, so a sum of 2 means that the last click
        // added none.
        QCOMPARE(W.Contacts()->Reloads + W.Mail()->Reloads, 2);
    }

    void keysActAsClicks()
    {
        W.Show();
        W.Form->activateWindow();
        // Qt matches shortcuts for the active window, so keys sent before the activation has
        // arrived could be lost.
        QVERIFY(QTest::qWaitForWindowActive(W.Form.get()));
        // while the menu is hidden, the cell keys do nothing; the reload keys work
        QTest::keyClick(W.Form.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(W.VisiblePanes(), QStringList{"crm1"});
        QTest::keyClick(W.Form.get(), Qt::Key_F5);
        QTest::keyClick(W.Form.get(), Qt::Key_R, Qt::ControlModifier);
        // F5 and Ctrl+R count one reload each.
        QCOMPARE(W.Mail()->Reloads, 2);

        SignIn();
        QTest::keyClick(W.Form.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(W.VisiblePanes(), QStringList{"crm2"});
        QCOMPARE(Looks(),
                 QList<TCellLook>({TCellLook::Normal, TCellLook::Selected, TCellLook::Normal, TCellLook::Normal}));
        QTest::keyClick(W.Form.get(), Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(W.VisiblePanes(), QStringList{"crm4"});
        QCOMPARE(Looks(),
                 QList<TCellLook>({TCellLook::Normal, TCellLook::Normal, TCellLook::Normal, TCellLook::Selected}));
        QTest::keyClick(W.Form.get(), Qt::Key_F5);
        QCOMPARE(W.Tasks()->Reloads, 1);
        QTest::keyClick(W.Form.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(W.VisiblePanes(), QStringList{"crm1"});
    }

    void realMouseOnTheHitAreas()
    {
        SignIn();
        W.Show();
        QTest::mouseMove(W.Child<TImage>(QStringLiteral("imgContacts3")), QPoint(40, 40));
        // Retries while events are processed, so the move may reach the hit area a little later
        // than the call.
        QTRY_COMPARE(Look(3), TCellLook::Pointed);
        QTest::mouseClick(W.Child<TImage>(QStringLiteral("imgContacts3")), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(W.VisiblePanes(), QStringList{"crm3"});
        QCOMPARE(Look(3), TCellLook::Selected);
    }

    // Two controls by two ways of delivery make four rows.
    void doubleClickActsOncePerClickPair_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("throughTheWindow"); // the window system's events; the toolkit sees the double click
        for (const char *Control : {"ImgReload", "imgCalendar3"}) {
            QTest::addRow("%s, widget events", Control) << QString::fromLatin1(Control) << false;
            QTest::addRow("%s, window events", Control) << QString::fromLatin1(Control) << true;
        }
    }

    void doubleClickActsOncePerClickPair()
    {
        QFETCH(QString, control);
        QFETCH(bool, throughTheWindow);
        SignIn();
        W.Show();
        auto *Target = W.Form->findChild<TImage *>(control);
        QVERIFY(Target);
        int Clicks = 0;
        // The capture copies the original handler before the assignment replaces it, so the
        // wrapper counts the click and still performs the action.
        Target->OnClick = [&Clicks, Handler = Target->OnClick](QObject *Sender) {
            ++Clicks;
            Handler(Sender);
        };
        const QPoint At = Target->rect().center();
        for (int Pair = 1; Pair <= 2; ++Pair) {
            if (throughTheWindow) {
                // press, release, press, release in quick succession: the second press makes a double click
                QTest::mouseDClick(W.Form->windowHandle(), Qt::LeftButton, {}, Target->mapTo(W.Form.get(), At));
            } else {
                // as the toolkit delivers a double click: press, release, double click, release
                QTest::mouseClick(Target, Qt::LeftButton, {}, At);
                QTest::mouseDClick(Target, Qt::LeftButton, {}, At);
                QTest::mouseRelease(Target, Qt::LeftButton, {}, At);
            }
            // Checked after each pair: a double click that acted twice would already give 2 at the
            // first pair.
            QCOMPARE(Clicks, Pair);
        }
        // The mail pane is in view, so two pairs mean two reloads of it. For the calendar cell the
        // second pair merely clicks the selected cell again, so the visible pane is what can be
        // checked.
        if (Target == W.Child<TImage>(QStringLiteral("ImgReload")))
            QCOMPARE(W.Mail()->Reloads, 2);
        else
            QCOMPARE(W.VisiblePanes(), QStringList{"crm2"});
    }
};

// Makes the program's main function. The moc file included after it holds the meta-object code for
// the class, which is declared in this source file and not in a header.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
