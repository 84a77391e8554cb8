// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as built: its controls, their places and stacking, how they follow the window's size,
// its pictures, and what it does when it is created.

#include "config/servicehosts.h"
#include "windowfixture.h"

#include "pictures/pictures.h"
#include "widgets/image.h"
#include "widgets/statusbar.h"
#include "config/serviceaddresses.h"
#include "window/applications.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

// Checks the main window against its design by building it on a fake engine and reading back its
// geometry, pictures, titles and the addresses sent at creation. Every test starts from a newly
// built window and gives it up afterwards, so a test may hide panes, sign in or resize without
// putting anything back. Functions ending in _data fill a table, and Qt Test runs the function of
// the same name once for each row. Tests drive the window through its fake panes, by making a page
// arrive or change its title, and then compare what the form shows. Geometry tests share one set
// of designed numbers, a client area of 1016 x 566, and work out other sizes from it.
class TestWindow : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // Searches the whole tree below the form by object name, so the controls inside PanelMenu are
    // found as well as those directly on the window. The result is null when no widget bears the
    // name.
    QWidget *Control(const QString &Name) const { return W.Form->findChild<QWidget *>(Name); }

private slots:
    // Qt Test calls this before each test function and again before each row of a table, so one
    // row's resize or sign-in can't reach the next.
    void init() { W.Build(); }
    void cleanup() { W.TearDown(); }

    void designedWindow()
    {
        // The parts add up to this size: the 90 of the side strip and the 926 of a pane make 1016,
        // and the 547 above the status bar and its 19 make 566.
        QCOMPARE(W.Form->size(), QSize(1016, 566));
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN Postvane"));
        QCOMPARE(W.Form->font().pixelSize(), 11);
        QVERIFY(!W.Form->windowIcon().isNull());
        // With an empty list, value(0) gives an invalid size, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(W.Form->windowIcon().availableSizes().value(0), QSize(48, 48));
    }

    void controlsInPlace_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        // The row's tag doubles as the control's object name, which controlsInPlace reads back.
        // The values streamed in must have exactly the types of the columns above, hence the
        // conversion of the parent's name to QString.
        const auto Row = [](const char *Name, const char *Parent, QRect Bounds) {
            QTest::newRow(Name) << QString::fromLatin1(Parent) << Bounds;
        };
        // in creation order, which is also the stacking order within each parent
        Row("ImgBackground", "Form1", QRect(0, 0, 90, 547));
        // The picture is wider than the designed window, which clips it at 1016; a wider window
        // uncovers more of it without any scaling.
        Row("Image1", "Form1", QRect(0, 0, 1920, 30));
        Row("ImgOver", "Form1", QRect(8, 0, 30, 30));
        Row("ImgReload", "Form1", QRect(8, 0, 30, 30));
        Row("crm4", "Form1", QRect(90, 30, 926, 517));
        Row("crm1", "Form1", QRect(90, 0, 926, 547));
        // This pane reaches 558, which is 11 beyond the status bar's top at 547, so the stacking
        // order decides what shows there.
        Row("crm2", "Form1", QRect(90, 0, 926, 558));
        Row("crm3", "Form1", QRect(90, 0, 926, 547));
        // The menu is also taller than the window: from 30 it runs to 1110, well past the designed
        // 566.
        Row("PanelMenu", "Form1", QRect(0, 30, 90, 1080));
        Row("StatusBar1", "Form1", QRect(0, 547, 1016, 19));
        // The cells are 100 high, with one free row between the first two: mail covers 0 to 99,
        // calendar 101 to 200, contacts 201 to 300 and tasks 301 to 400.
        Row("imgCalendar1", "PanelMenu", QRect(0, 101, 90, 100));
        Row("imgCalendar2", "PanelMenu", QRect(0, 101, 90, 100));
        Row("imgCalendarIcon", "PanelMenu", QRect(11, 106, 64, 64));
        Row("imgContacts1", "PanelMenu", QRect(0, 201, 90, 100));
        Row("imgContacts2", "PanelMenu", QRect(0, 201, 90, 100));
        Row("imgContactsIcon", "PanelMenu", QRect(8, 207, 64, 64));
        Row("imgMail1", "PanelMenu", QRect(0, 0, 90, 100));
        Row("imgMail2", "PanelMenu", QRect(0, 0, 90, 100));
        Row("imgMailIcon", "PanelMenu", QRect(13, 7, 64, 64));
        Row("imgTasks1", "PanelMenu", QRect(0, 301, 90, 100));
        Row("imgTasks2", "PanelMenu", QRect(0, 301, 90, 100));
        Row("imgTasksIcon", "PanelMenu", QRect(10, 307, 64, 64));
        Row("lblCalendar", "PanelMenu", QRect(0, 169, 90, 23));
        Row("lblContacts", "PanelMenu", QRect(0, 270, 90, 19));
        Row("LblMail", "PanelMenu", QRect(0, 66, 90, 23));
        Row("lblTasks", "PanelMenu", QRect(0, 368, 90, 23));
        Row("imgCalendarIcon2", "PanelMenu", QRect(11, 106, 64, 64));
        Row("imgContactsIcon2", "PanelMenu", QRect(8, 207, 64, 64));
        Row("imgMailIcon2", "PanelMenu", QRect(13, 7, 64, 64));
        Row("imgTasksIcon2", "PanelMenu", QRect(10, 307, 64, 64));
        Row("imgCalendar3", "PanelMenu", QRect(0, 101, 90, 100));
        Row("imgContacts3", "PanelMenu", QRect(0, 201, 90, 100));
        Row("imgMail3", "PanelMenu", QRect(0, 0, 90, 100));
        Row("imgTasks3", "PanelMenu", QRect(0, 301, 90, 100));
    }

    void controlsInPlace()
    {
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        const QString Name = QString::fromLatin1(QTest::currentDataTag());
        QWidget *Widget = Control(Name);
        // A failed check leaves the function at once, so a missing control is reported by name and
        // isn't dereferenced below.
        QVERIFY2(Widget, qPrintable(Name));
        QCOMPARE(Widget->parentWidget()->objectName(), parent);
        QCOMPARE(Widget->geometry(), bounds);
    }

    void stackingFollowsCreationOrder()
    {
        // Later controls draw over earlier ones: the hit areas lie over their cells' icons and labels,
        // the panes over the pictures, the status bar over the calendar pane's lower edge.
        const auto Below = [this](const char *Lower, const char *Upper) {
            // Qt keeps child widgets in this list in stacking order, and raising or lowering one
            // moves it there, so a later index means drawn above. If Upper is missing or has
            // another parent, its index is -1 and the result is false.
            const QObjectList Siblings = Control(QLatin1String(Lower))->parent()->children();
            return Siblings.indexOf(Control(QLatin1String(Lower))) < Siblings.indexOf(Control(QLatin1String(Upper)));
        };
        QVERIFY(Below("ImgBackground", "Image1"));
        QVERIFY(Below("Image1", "ImgOver"));
        QVERIFY(Below("ImgOver", "ImgReload"));
        QVERIFY(Below("ImgReload", "crm4"));
        QVERIFY(Below("crm4", "crm1"));
        QVERIFY(Below("crm1", "crm2"));
        QVERIFY(Below("crm2", "crm3"));
        QVERIFY(Below("crm3", "PanelMenu"));
        QVERIFY(Below("PanelMenu", "StatusBar1"));
        // Checking neighbours is enough, since the order carries through. For mail the chain is
        // imgMail1, imgMail2, imgMailIcon, imgMailIcon2, imgMail3. The joined names are
        // temporaries that live until the call to Below has returned.
        for (const char *Cell : {"Mail", "Calendar", "Contacts", "Tasks"}) {
            const QByteArray Name(Cell);
            QVERIFY(Below("img" + Name + "1", "img" + Name + "2"));
            QVERIFY(Below("img" + Name + "2", "img" + Name + "Icon"));
            QVERIFY(Below("img" + Name + "Icon", "img" + Name + "Icon2"));
            QVERIFY(Below("img" + Name + "Icon2", "img" + Name + "3"));
        }
        QVERIFY(Below("LblMail", "imgMail3"));
    }

    void panesFollowTheWindowSize_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("wider and taller") << QSize(1400, 800);
        QTest::newRow("narrower and shorter") << QSize(700, 400);
        QTest::newRow("taller than the menu") << QSize(1016, 1300);
    }

    void panesFollowTheWindowSize()
    {
        QFETCH(QSize, client);
        W.Show();
        W.Form->resize(client);
        // Both differences may be negative. At 700 x 400 they are -316 and -166, so pane 1 must be
        // 610 x 381 and the status bar must start at 381.
        const int Grow = client.width() - 1016;
        const int Rise = client.height() - 566;
        // The new layout may arrive through the event loop, so this comparison keeps trying for a
        // while; those after it read the geometry once.
        QTRY_COMPARE(W.Pane(1)->geometry(), QRect(90, 0, 926 + Grow, 547 + Rise));
        QCOMPARE(W.Pane(2)->geometry(), QRect(90, 0, 926 + Grow, 558 + Rise));
        QCOMPARE(W.Pane(3)->geometry(), QRect(90, 0, 926 + Grow, 547 + Rise));
        QCOMPARE(W.Pane(4)->geometry(), QRect(90, 30, 926 + Grow, 517 + Rise));
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->geometry(),
                 QRect(0, client.height() - 19, client.width(), 19));
        // the strip keeps its width and spans the height above the status bar, its picture unscaled
        QCOMPARE(W.Child<TImage>(QStringLiteral("ImgBackground"))->geometry(), QRect(0, 0, 90, client.height() - 19));
        QCOMPARE(W.Child<TImage>(QStringLiteral("ImgBackground"))->Picture().size(), QSize(90, 1080));
        // the side column, its cells and the pictures on the window keep their places
        QCOMPARE(W.Child(QStringLiteral("PanelMenu"))->geometry(), QRect(0, 30, 90, 1080));
        QCOMPARE(W.Child<TImage>(QStringLiteral("imgTasks3"))->geometry(), QRect(0, 301, 90, 100));
        QCOMPARE(W.Child<TImage>(QStringLiteral("Image1"))->geometry(), QRect(0, 0, 1920, 30));
        QCOMPARE(W.Child<TImage>(QStringLiteral("ImgReload"))->geometry(), QRect(8, 0, 30, 30));
    }

    void sideMenuPaintsWhite_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("white"); // otherwise the window's own button-face background
        // The points are in the form's coordinates. The menu starts at 30 and its last cell ends
        // at 431, so 480 lies on bare menu.
        QTest::newRow("below the version label") << QSize(1016, 566) << QPoint(45, 480) << true;
        QTest::newRow("low in the menu of a tall window") << QSize(1016, 1300) << QPoint(5, 1000) << true;
        // The menu ends at 1110 and the strip's picture at 1080, so at 1150 neither covers the
        // window's own background.
        QTest::newRow("beneath the menu") << QSize(1016, 1300) << QPoint(45, 1150) << false;
    }

    void sideMenuPaintsWhite()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, at);
        QFETCH(bool, white);
        W.Calendar()->Arrive(ServiceAddress::Feed()); // signed in: the menu shows
        W.Show();
        W.Form->resize(client);
        QTRY_COMPARE(W.Form->size(), client);
        // The grab renders the form with its children into a picture, and a point of the form is
        // the same pixel of it only at a device pixel ratio of 1.
        const QImage Shot = W.Form->grab().toImage();
        const QColor Expected = white ? QColor(Qt::white) : W.Form->palette().color(QPalette::Button);
        QVERIFY(W.Form->palette().color(QPalette::Button) != QColor(Qt::white)); // the two can be told apart
        QCOMPARE(Shot.pixelColor(at), Expected);
    }

    void picturesAndDimmedIcons()
    {
        QCOMPARE(W.Child<TImage>(QStringLiteral("Image1"))->Picture().size(), QSize(1920, 30));
        QCOMPARE(W.Child<TImage>(QStringLiteral("imgMail1"))->Picture().size(), QSize(90, 100));
        QVERIFY(W.Child<TImage>(QStringLiteral("imgMail3"))->Picture().isNull()); // the hit areas are transparent
        const auto Same = [](TImage *Shown, const QImage &Expected) {
            // The expected image goes through a pixmap too, so both sides have had the same format
            // conversion and a difference means different pixels.
            return Shown->Picture().toImage() == QPixmap::fromImage(Expected).toImage();
        };
        QVERIFY(Same(W.Child<TImage>(QStringLiteral("imgMailIcon")), Pictures::ServiceIcon("mail")));
        QVERIFY(Same(W.Child<TImage>(QStringLiteral("imgMailIcon2")), DimIcon(Pictures::ServiceIcon("mail"), 127)));
        QVERIFY(
            Same(W.Child<TImage>(QStringLiteral("imgCalendarIcon2")), DimIcon(Pictures::ServiceIcon("calendar"), 127)));
        QVERIFY(
            Same(W.Child<TImage>(QStringLiteral("imgContactsIcon2")), DimIcon(Pictures::ServiceIcon("contacts"), 127)));
        // Tasks is dimmed with 200 where the other three take 127, so the four can't share one
        // expected value.
        QVERIFY(Same(W.Child<TImage>(QStringLiteral("imgTasksIcon2")), DimIcon(Pictures::ServiceIcon("tasks"), 200)));
    }

    void picturesForTwiceTheDensityStayUnloadedAtOne()
    {
        // at one device pixel per window pixel: signed in, every cell shown and hovered, both looks, all painted
        QCOMPARE(W.Form->devicePixelRatioF(), 1.0);
        W.Calendar()->Arrive(ServiceAddress::Feed());
        W.Show();
        for (const bool Dark : {true, false}) {
            W.Form->SetDarkLook(Dark);
            for (const TServiceApp &App : ServiceApps()) {
                W.Click(App.Name("img", "3"));
                TImage *HitArea = W.Child<TImage>(App.Name("img", "3"));
                // The handlers are called directly, with the control as its own sender, so no real
                // pointer is needed. The grab has to come between entering and leaving, or the
                // hovered look would go unpainted.
                HitArea->OnMouseMove(HitArea, Qt::NoModifier, 1, 1);
                W.Form->grab();
                HitArea->OnMouseLeave(HitArea);
            }
        }
        W.Form->grab();
        const QList<TImage *> Images = W.Form->findChildren<TImage *>();
        // The loop below would pass on an empty list, so this first makes sure that there are
        // pictures to look at.
        QVERIFY(Images.size() > 20);
        for (const TImage *Image : Images)
            QVERIFY2(!Image->Holds2x(), qPrintable(Image->objectName()));
        // and each is still there to be made, should the window move to a denser screen
        for (const char *Name : {"ImgBackground", "Image1", "ImgReload", "imgTasks1", "imgTasks2", "imgTasksIcon2"})
            QCOMPARE(W.Child<TImage>(QLatin1String(Name))->Picture2x().devicePixelRatio(), 2.0);
    }

    void statusBarAndTimerAsDesigned()
    {
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelCount(), 2);
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelRect(0).width(), 150);
        // QRect::right() is the last column inside the rectangle, hence the width less one: the
        // second panel must reach the bar's very edge.
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelRect(1).right(),
                 W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->width() - 1);
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->minimum(), 0);
        QCOMPARE(W.Child<QProgressBar>(QStringLiteral("ProgressBar1"))->maximum(), 100);
        // QTimer counts in milliseconds.
        QCOMPARE(W.Child<QTimer>(QStringLiteral("Timer1"))->interval(), 10);
    }

    void creationStartsTheEngineAndSendsInboxThenFeed()
    {
        // the first pane created, crm4, started the engine with its cache in "cache"
        QCOMPARE(W.Engine->CachePathAtStart, QStringLiteral("cache"));
        QCOMPARE(W.Engine->Panes.front(), W.Tasks());
        // The whole journal is compared, so a third entry or the reverse order fails as surely as
        // a wrong address.
        QCOMPARE(W.Engine->Journal,
                 QStringList({QStringLiteral("crm1 ") + ServiceApps()[0].Address(),
                              QStringLiteral("crm2 ") + ServiceAddress::Feed()}));
        // The host is joined to its neighbours by the compiler, so the macro must expand to a
        // plain string literal.
        QCOMPARE(ServiceApps()[0].Address(), QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/#inbox"));
        QCOMPARE(ServiceAddress::Feed(), QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/feed/atom"));
        QCOMPARE(ServiceAddress::SignInOrigin().size(), 27);
    }

    void engineThatCannotStartFailsTheWindow()
    {
        // The fixture's window goes before another engine is set up for the unit. cleanup() calls
        // TearDown again after this test, so it has to bear being called with nothing left to take
        // down.
        W.TearDown();
        TFakeEngine Broken;
        Broken.FailToStart = true;
        InitializeMainUnit(Broken);
        // Broken is declared outside the expression and so outlives the form under construction.
        // An exception of an unrelated type fails the check, as does none at all.
        QVERIFY_THROWS_EXCEPTION(EEngineError, TForm1{Broken});
    }

    void captionFollowsTheVisiblePanesTitle()
    {
        // Hiding the calendar leaves mail as the pane the caption follows. The hiding itself must
        // not touch the caption, which keeps the designed text until a title arrives.
        W.Calendar()->hide();
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN Postvane"));
        W.Mail()->TitleChange(QStringLiteral("Inbox (3)"));
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox (3)"));
        QCOMPARE(W.Form->PaneTitle(0), QStringLiteral("Inbox (3)"));

        // a hidden pane's title is only stored
        W.Calendar()->TitleChange(QStringLiteral("Calendar - Week"));
        // The index counts from zero in the order of the services: 0 was mail above, 1 is the
        // calendar.
        QCOMPARE(W.Form->PaneTitle(1), QStringLiteral("Calendar - Week"));
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox (3)"));

        // titles are stored whatever browser reports them, pop-ups included; an empty one too
        W.Mail()->TitleChange(QStringLiteral("Attachment"), TFakeChromium::TFrom::Popup);
        QCOMPARE(W.Form->PaneTitle(0), QStringLiteral("Attachment"));
        W.Mail()->TitleChange(QString());
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN POSTVANE - "));
    }

    void captionShowsPageTitlesAsTheyAre_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("throughTheMenu"); // the calendar's stored title, shown by a click on its cell
        // "[*]" is the toolkit's modified-document placeholder, and "[*][*]" its escape
        QTest::newRow("placeholder inside") << "Draft [*] - Inbox" << false;
        // Taken as a placeholder, this title would vanish and leave the caption's prefix alone.
        QTest::newRow("placeholder alone") << "[*]" << false;
        QTest::newRow("escape as typed") << "[*][*]" << false;
        // Qt reads a run of placeholders in pairs, each pair standing for one literal "[*]", and
        // treats an odd one left over as the mark. Three in a row therefore test both rules at
        // once.
        QTest::newRow("three in a row") << "[*][*][*]" << false;
        // Cutting out the inner placeholder would join the outer brackets into a new "[*]", so a
        // single pass of removal gives itself away here.
        QTest::newRow("brackets around it") << "[[*]*]" << false;
        QTest::newRow("through the menu") << "Week [*] 50" << true;
    }

    void captionShowsPageTitlesAsTheyAre()
    {
        QFETCH(QString, title);
        QFETCH(bool, throughTheMenu);
        // The native window exists once the form has been shown; before that windowHandle() may be
        // null.
        W.Show();
        if (throughTheMenu) {
            // Signing in comes first because it brings up the menu, whose cell is clicked below.
            W.Calendar()->Arrive(ServiceAddress::Feed());
            W.Calendar()->TitleChange(title);
            W.Click(QStringLiteral("imgCalendar3"));
        } else {
            W.Mail()->TitleChange(title);
        }
        // what the window system is given to show
        QCOMPARE(W.Form->windowHandle()->title(), QStringLiteral("TORVEN POSTVANE - ") + title);
        W.Form->setWindowModified(true); // nothing marks the window modified; were it so, still no mark
        // Qt works the title out again when the modified flag changes and would turn an unescaped
        // "[*]" into "*", so an equal title shows that the escaping holds in both states.
        QCOMPARE(W.Form->windowHandle()->title(), QStringLiteral("TORVEN POSTVANE - ") + title);
    }
};

// Supplies main() with a QApplication, which widgets need. The class is declared in a source file,
// so its generated meta-object code has to be included below it.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
