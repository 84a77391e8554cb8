// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's placement in the settings file: where the file is, what is read and written, and when.

#include "confighome.h"
#include "testfiles.h"
#include "windowfixture.h"

#include "window/placement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include <limits>

namespace {

// Checks the way of the window's bounds from the settings file to the window and back, at three
// depths: the whole window, TPlacement on a bare widget with a chosen platform name, and
// FitWindowBounds on plain rectangles. The whole-window tests write the file, build the window,
// act on it, close it and compare the file. The file has to be written before W.Build(), since
// building applies what it holds. Many comparisons take the complete text, so the order of the
// keys and the line ends count as well.
QString ReadText(const QString &FileName) { return QString::fromUtf8(ReadFile(FileName)); }

// The text expected in the file, also used as input. QRect takes left before top, while the file
// lists Top first: QRect(120, 70, 800, 600) gives Top=70, Left=120, Width=800, Height=600. For a
// maximised window the bounds are ignored and only Maximized=1 is given.
QString Placement(bool Maximized, QRect Bounds = {})
{
    if (Maximized)
        return QStringLiteral("[Placement]\nMaximized=1\n");
    return QStringLiteral("[Placement]\nMaximized=0\nTop=%1\nLeft=%2\nWidth=%3\nHeight=%4\n")
        .arg(Bounds.top())
        .arg(Bounds.left())
        .arg(Bounds.width())
        .arg(Bounds.height());
}

} // namespace

// init() only prepares the settings folder. Each test builds the window itself, after it has put
// the file into the state it needs.
class TestPlacement : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    TConfigHome ConfigHome;
    QString Ini; // the settings file the window is to use

    // Closing saves the placement as a side effect. The form object lives on until TearDown(), so
    // its geometry can still be read afterwards. A failed check here returns to the calling test,
    // which carries on.
    void Close()
    {
        W.Form->close();
        QVERIFY(!W.Form->isVisible());
    }

private slots:
    void init()
    {
        // Repeated for each data row, because some rows remove the folder or put a regular file in
        // its place.
        QVERIFY(ConfigHome.Make());
        Ini = ConfigHome.Ini();
    }
    void cleanup()
    {
        W.TearDown();
        // The fallback file beside the executable lies outside the configuration folder. Left
        // behind, it would be read by the next row that falls back to it. Removing a file that
        // does not exist does no harm.
        QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_placement.ini"));
    }

    void settingsFileLocation_data()
    {
        QTest::addColumn<int>("setup"); // 0: the folder exists; 1: it does not; 2: no folder can be known
        QTest::newRow("program folder in the application data") << 0;
        QTest::newRow("no program folder: beside the executable") << 1;
        QTest::newRow("no application data folder") << 2;
    }

    void settingsFileLocation()
    {
        QFETCH(int, setup);
        // Kept because the last setup unsets it for the whole process.
        const QByteArray Home = qgetenv("HOME");
        // rmdir() removes only an empty folder, so this also confirms that nothing has been put
        // there yet.
        if (setup == 1)
            QVERIFY(QDir().rmdir(ConfigHome.Folder()));
        if (setup == 2) {
            // Both must go: without XDG_CONFIG_HOME the configuration folder is derived from HOME.
            qunsetenv("XDG_CONFIG_HOME");
            qunsetenv("HOME");
        }
        W.Build();
        // Put back before the first check that could end the test early, so that a failure does
        // not leave later tests without a home folder.
        qputenv("HOME", Home);
        const QString Beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_placement.ini");
        const QString SettingsFile = W.Form->SettingsFile();
        // Setups 1 and 2 must both end up beside the executable.
        QCOMPARE(SettingsFile, setup == 0 ? Ini : Beside);
        Close();
        QVERIFY(QFileInfo::exists(SettingsFile));
        // the program's folder is never created
        QCOMPARE(QFileInfo::exists(ConfigHome.Folder()), setup != 1);
    }

    void firstRunOpensAsDesigned()
    {
        // No file has been written, so nothing overrides the designed size.
        W.Build();
        QCOMPARE(W.Form->size(), QSize(1016, 566));
        QVERIFY(!(W.Form->windowState() & Qt::WindowMaximized));
        W.Show();
        // Checked again once shown, since showing a window can still change its size.
        QCOMPARE(W.Form->size(), QSize(1016, 566));
    }

    void storedBoundsAreApplied()
    {
        QVERIFY(WriteFile(Ini, Placement(false, QRect(120, 70, 800, 600)).toUtf8()));
        W.Build();
        QVERIFY(!(W.Form->windowState() & Qt::WindowMaximized));
        // Already in place before the window is shown, so it does not appear somewhere else first.
        QCOMPARE(W.Form->pos(), QPoint(120, 70));
        W.Show();
        // the stored size is the outer size, frame included
        QTRY_COMPARE(W.Form->frameGeometry().size(), QSize(800, 600));
        Close();
        // Saved from the frame geometry as well. Mixing outer and inner sizes would make the
        // window grow or shrink by its frame with every run.
        QCOMPARE(ReadText(Ini), Placement(false, W.Form->frameGeometry()));
    }

    // The sentinel -1 can't itself be tested as a stored position, which is why the negative row
    // uses -5. Hexadecimal takes the prefixes $, 0X and x: $1F is 1 * 16 + 15 = 31. 2147483648 is
    // one more than a 32-bit int can hold, and the last row is 1048576 digits long.
    void valuesAsTheSettingsFileReadsThem_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("expected"); // -1: the window's own position stays
        QTest::newRow("decimal") << "150" << 150;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+40" << 40;
        QTest::newRow("$ hexadecimal") << "$1F" << 31;
        QTest::newRow("0X hexadecimal") << "0X1f" << 31;
        QTest::newRow("x hexadecimal") << "x20" << 32;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("trailing junk") << "12abc" << -1;
        QTest::newRow("out of range") << "2147483648" << -1;
        QTest::newRow("garbage bytes") << "\xff\xfe\x01" << -1;
        QTest::newRow("a megabyte line") << QString(1 << 20, QLatin1Char('7')) << -1;
    }

    void valuesAsTheSettingsFileReadsThem()
    {
        QFETCH(QString, left);
        QFETCH(int, expected);
        // A first window, built without a file, tells the designed position; it has to be torn
        // down before the one under test is built.
        W.Build();
        const QPoint Designed = W.Form->pos();
        W.TearDown();
        // The section is in lower case and LEFT in capitals, so the names must be found whatever
        // their case.
        QVERIFY(WriteFile(Ini, "[placement]\nLEFT=" + left.toUtf8() + "\ntop=33\n"));
        W.Build();
        // The values stand alone: an unusable left keeps the designed x, yet top=33 is still
        // applied.
        QCOMPARE(W.Form->pos(), QPoint(expected == -1 ? Designed.x() : expected, 33));
        QCOMPARE(W.Form->size(), QSize(1016, 566)); // no size stored: the designed one stays
    }

    void closingKeepsTheRestOfTheFile()
    {
        QVERIFY(WriteFile(Ini, "; the user's notes\n[Other]\nKey=Value\n\n[Placement]\nTop=10\nExtra=kept\n"));
        W.Build();
        Close();
        const QString Text = ReadText(Ini);
        // Covers the text up to the section's header, with the comment, the foreign section and
        // the blank line unchanged.
        QVERIFY(Text.startsWith(QStringLiteral("; the user's notes\n[Other]\nKey=Value\n\n[Placement]\n")));
        QVERIFY(Text.contains(QStringLiteral("Extra=kept\n")));
        // The file had no such key, so it must have been added to the existing section.
        QVERIFY(Text.contains(QStringLiteral("Maximized=0\n")));
    }

    void maximiseCommandSavesTheBoundsBeforeMaximising()
    {
        QVERIFY(WriteFile(Ini, Placement(false, QRect(100, 80, 700, 500)).toUtf8()));
        W.Build();
        W.Show();
        // Waits for the frame to be counted in; bounds taken too early would not be those that are
        // saved.
        QTRY_COMPARE(W.Form->frameGeometry().size(), QSize(700, 500));
        const QRect Before = W.Form->frameGeometry();

        TWMSysCommand Maximise{0xF030};
        W.Form->WMSysCommand(Maximise);
        // Compared without waiting: the command itself must have saved by the time it returns.
        // Maximized is still 0, as the window is not maximised at this point.
        QCOMPARE(ReadText(Ini), Placement(false, Before));
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMaximized);

        // closed while maximised: Maximized=1, and the bounds from before it was maximised
        Close();
        // Placement(true) does not serve here, because it holds no bounds and the earlier ones
        // must survive next to Maximized=1.
        QCOMPARE(ReadText(Ini),
                 QStringLiteral("[Placement]\nMaximized=1\nTop=%1\nLeft=%2\nWidth=%3\nHeight=%4\n")
                     .arg(Before.top())
                     .arg(Before.left())
                     .arg(Before.width())
                     .arg(Before.height()));
    }

    void otherMaximiseCommandsSaveNothing()
    {
        QVERIFY(WriteFile(Ini, Placement(false, QRect(100, 80, 700, 500)).toUtf8()));
        W.Build();
        W.Show();
        // Removed after it has been applied, so a save by the command would show as a new file.
        QFile::remove(Ini);
        TWMSysCommand Maximise{0xF032};
        W.Form->WMSysCommand(Maximise);
        QVERIFY(!QFileInfo::exists(Ini));
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMaximized);
        Close();
        // With no bounds in the file, closing a maximised window adds none, least of all those of
        // the maximised window.
        QCOMPARE(ReadText(Ini), Placement(true));
    }

    void userMaximisingSavesTheBoundsFirst()
    {
        W.Build();
        W.Show();
        // Taken before the state changes, since afterwards the frame geometry is that of the
        // maximised window.
        const QRect Before = W.Form->frameGeometry();
        W.Form->showMaximized(); // as the window manager does it
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMaximized);
        // Maximized stays 0 until the window is closed; this save only secures the bounds.
        QCOMPARE(ReadText(Ini), Placement(false, Before));
    }

    void startedMaximisedKeepsTheEarlierBounds()
    {
        QVERIFY(WriteFile(Ini, "[Placement]\nMaximized=1\nTop=11\nLeft=22\nWidth=633\nHeight=444\n"));
        W.Build();
        QVERIFY(W.Form->windowState() & Qt::WindowMaximized);
        W.Show();
        Close();
        // The window was never in its normal state during this run, so the file's bounds must come
        // through untouched.
        QCOMPARE(ReadText(Ini), QStringLiteral("[Placement]\nMaximized=1\nTop=11\nLeft=22\nWidth=633\nHeight=444\n"));
    }

    void minimisedWindowsStoreTheirRestoredBounds_data()
    {
        QTest::addColumn<bool>("maximisedFirst");
        QTest::newRow("from the normal state") << false;
        QTest::newRow("maximised, then minimised") << true;
    }

    void minimisedWindowsStoreTheirRestoredBounds()
    {
        QFETCH(bool, maximisedFirst);
        QVERIFY(WriteFile(Ini, Placement(false, QRect(60, 50, 640, 480)).toUtf8()));
        W.Build();
        W.Show();
        QTRY_COMPARE(W.Form->frameGeometry().size(), QSize(640, 480));
        const QRect Normal = W.Form->frameGeometry();
        if (maximisedFirst) {
            W.Form->showMaximized();
            QTRY_VERIFY(W.Form->windowState() & Qt::WindowMaximized);
        }
        // Adds the flag to the present state, so in the second row the window is maximised and
        // minimised at once.
        W.Form->setWindowState(W.Form->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMinimized);
        Close();
        // Both rows expect Maximized=0 with the normal bounds: a minimised window is not stored as
        // maximised, even if it was so before.
        QCOMPARE(ReadText(Ini), Placement(false, Normal));
    }

    // What the placement applies and writes, per window system: where the position is unknown (Wayland),
    // Top and Left stay in the file byte for byte, absent ones stay absent, and the size is kept as
    // everywhere. The window is moved and resized after the start, as the user or the toolkit would.
    void placementPerWindowSystem_data()
    {
        // The rows share their numbers. Stored positions that get applied mean left 50, top 40,
        // however they are written: +0040 is 40 and $32 is 3 * 16 + 2 = 50. The later move to 61,
        // 72 with size 810 x 620 is what an after text shows as Top=72, Left=61, Width=810,
        // Height=620.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("positionApplied");
        QTest::addColumn<QSize>("sizeApplied"); // invalid: the window's own stays
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QByteArray>("after");
        // clang-format off
        QTest::newRow("x11: all applied and written") << "xcb" << QByteArray("[Placement]\nMaximized=0\nTop=+0040\nLeft=$32\nWidth=700\nHeight=500\n") << true << QSize(700, 500) << false << QByteArray("[Placement]\nMaximized=0\nTop=72\nLeft=61\nWidth=810\nHeight=620\n");
        // The leading zeros, the dollar sign, the blank after $32 and the note would be lost if
        // Top and Left were parsed and written again.
        QTest::newRow("wayland: position kept byte for byte") << "wayland" << QByteArray("[Placement]\nMaximized=0\nTop=+0040\nLeft=$32 \n; note\nWidth=700\nHeight=500\n") << false << QSize(700, 500) << false << QByteArray("[Placement]\nMaximized=0\nTop=+0040\nLeft=$32 \n; note\nWidth=810\nHeight=620\n");
        // Keys that were missing go to the end of the section, so Maximized comes last here.
        QTest::newRow("wayland-egl: as wayland") << "wayland-egl" << QByteArray("[Placement]\nTop=-30\nLeft=-3\nWidth=700\nHeight=500\n") << false << QSize(700, 500) << false << QByteArray("[Placement]\nTop=-30\nLeft=-3\nWidth=810\nHeight=620\nMaximized=0\n");
        QTest::newRow("wayland: absent position stays absent") << "wayland" << QByteArray("[Placement]\nWidth=700\nHeight=500\n") << false << QSize(700, 500) << false << QByteArray("[Placement]\nWidth=810\nHeight=620\nMaximized=0\n");
        // Without a stored size the window keeps its own, but closing still stores the size it has
        // by then.
        QTest::newRow("wayland: position only, size the window's") << "wayland" << QByteArray("[Placement]\nTop=5\nLeft=6\n") << false << QSize() << false << QByteArray("[Placement]\nTop=5\nLeft=6\nMaximized=0\nWidth=810\nHeight=620\n");
        // A null byte array stands for no file at all, which the test tells apart from an empty
        // one.
        QTest::newRow("wayland: no file") << "wayland" << QByteArray() << false << QSize() << false << QByteArray("[Placement]\nMaximized=0\nWidth=810\nHeight=620\n");
        // Neither value can be read as a position, and as the position isn't used here, both must
        // stay as they are.
        QTest::newRow("wayland: unreadable position left alone") << "wayland" << QByteArray("[Placement]\nTop=abc\nLeft=99999999999\nWidth=700\nHeight=500\n") << false << QSize(700, 500) << false << QByteArray("[Placement]\nTop=abc\nLeft=99999999999\nWidth=810\nHeight=620\nMaximized=0\n");
        // The size serves as the restored size, and the bounds in the file come back unchanged.
        QTest::newRow("wayland: maximised writes Maximized only") << "wayland" << QByteArray("[Placement]\nMaximized=1\nTop=11\nLeft=22\nWidth=633\nHeight=444\n") << false << QSize(633, 444) << true << QByteArray("[Placement]\nMaximized=1\nTop=11\nLeft=22\nWidth=633\nHeight=444\n");
        QTest::newRow("offscreen: as x11") << "offscreen" << QByteArray("[Placement]\nTop=40\nLeft=50\n") << true << QSize() << false << QByteArray("[Placement]\nTop=72\nLeft=61\nMaximized=0\nWidth=810\nHeight=620\n");
        // clang-format on
    }

    void placementPerWindowSystem()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, before);
        QFETCH(bool, positionApplied);
        QFETCH(QSize, sizeApplied);
        QFETCH(bool, maximised);
        QFETCH(QByteArray, after);
        // isNull() and not isEmpty(): only the null value means that no file is written.
        if (!before.isNull())
            QVERIFY(WriteFile(Ini, before));
        QWidget Window;
        // Differs from the stored bounds in the rows, so a value that was not applied can be
        // recognised.
        Window.setGeometry(200, 210, 400, 300);
        // The platform is passed as a name, so the rules for another window system can be tested
        // on whichever one the test runs under.
        TPlacement Placement(Window, Ini, WindowPositionOn(platform));
        Placement.Load();
        QCOMPARE(bool(Window.windowState() & Qt::WindowMaximized), maximised);
        if (!maximised) {
            // The widget has not been shown and has no frame, so its position is simply the one
            // that was set.
            QCOMPARE(Window.pos(), positionApplied ? QPoint(50, 40) : QPoint(200, 210));
            QCOMPARE(Window.size(), sizeApplied.isValid() ? sizeApplied : QSize(400, 300));
        } else {
            // A maximised window's own size says nothing about the stored one; the size it would
            // be restored to does.
            QCOMPARE(Window.normalGeometry().size(), sizeApplied);
        }
        if (!maximised) {
            Window.setGeometry(61, 72, 810, 620);
            // Called by hand, as nothing else in this test reports the move and resize to
            // TPlacement.
            Placement.BoundsChanged();
        }
        Placement.Save();
        // Compares raw bytes, without decoding them as text.
        QCOMPARE(ReadFile(Ini), after);
    }

    // The rows fall into groups: bounds that stay as they are, sizes that are cut or raised, and
    // positions that are moved. A row expecting its own input matters as much as the others, as it
    // guards against correcting too much.
    void boundsThatWouldLoseTheWindow_data()
    {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sizeStored");      // otherwise the size is the window's own
        QTest::addColumn<QList<QRect>>("screens"); // available areas, the primary first
        QTest::addColumn<QRect>("expected");
        const QList<QRect> One{QRect(0, 0, 1920, 1040)};
        const QList<QRect> Two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
        const QList<QRect> LeftOfPrimary{QRect(0, 0, 1920, 1040), QRect(-1280, 56, 1280, 968)};
        const QList<QRect> Small{QRect(0, 0, 800, 600)};
        constexpr int Max = std::numeric_limits<int>::max(), Min = std::numeric_limits<int>::min();

        // bounds that fit are used exactly
        QTest::newRow("on the screen") << QPoint(100, 80) << QSize(1016, 600) << true << One
                                       << QRect(100, 80, 1016, 600);
        QTest::newRow("the whole screen")
            << QPoint(0, 0) << QSize(1920, 1040) << true << One << QRect(0, 0, 1920, 1040);
        // From 1500 to the screen's edge at 1920, 420 pixels of the title bar stay within reach.
        QTest::newRow("partly off the right, title bar within reach")
            << QPoint(1500, 100) << QSize(1016, 600) << true << One << QRect(1500, 100, 1016, 600);
        // -900 + 1016 leaves 116 pixels on the screen, which is enough. The sliver row further
        // down leaves -950 + 1016 = 66, which is not, so the limit lies between the two.
        QTest::newRow("partly off the left, title bar within reach")
            << QPoint(-900, 100) << QSize(1016, 600) << true << One << QRect(-900, 100, 1016, 600);
        // The title bar starts 40 pixels above the lower edge at 1040. At 1020, in a later row,
        // only 20 remain and the window is moved.
        QTest::newRow("body below the screen, title bar on it")
            << QPoint(100, 1000) << QSize(1016, 600) << true << One << QRect(100, 1000, 1016, 600);
        QTest::newRow("smallest size") << QPoint(10, 10) << QSize(200, 150) << true << One << QRect(10, 10, 200, 150);
        QTest::newRow("on the second screen")
            << QPoint(2000, 50) << QSize(800, 600) << true << Two << QRect(2000, 50, 800, 600);
        QTest::newRow("on a screen left of the primary")
            << QPoint(-1200, 60) << QSize(800, 600) << true << LeftOfPrimary << QRect(-1200, 60, 800, 600);
        // The size is the window's own and not a stored one, so it isn't cut to 800 x 600.
        QTest::newRow("own size larger than the screen")
            << QPoint(-5, 33) << QSize(1016, 566) << false << Small << QRect(-5, 33, 1016, 566);

        // too large: the landing screen's available area
        QTest::newRow("99999 x 99999") << QPoint(0, 0) << QSize(99999, 99999) << true << One << QRect(0, 0, 1920, 1040);
        // Each direction is treated alone: the width is cut to 1920, which forces left to 0, while
        // top 200 and height 500 stay.
        QTest::newRow("wider than the screen")
            << QPoint(300, 200) << QSize(3000, 500) << true << One << QRect(0, 200, 1920, 500);
        // The top left corner lies on the second screen, so that screen's area is the limit.
        QTest::newRow("99999 x 99999 on the second screen")
            << QPoint(2000, 100) << QSize(99999, 99999) << true << Two << QRect(1920, 0, 1280, 1024);
        // Max + Max does not fit an int, so edges and distances for this row and the next need a
        // wider type or a check.
        QTest::newRow("as far as a rectangle goes")
            << QPoint(Max, Max) << QSize(Max, Max) << true << One << QRect(0, 0, 1920, 1040);
        QTest::newRow("from as far left as it goes")
            << QPoint(Min, Min) << QSize(Max, Max) << true << One << QRect(0, 0, 1920, 1040);
        // too small: the minimum, unless the screen is smaller still
        QTest::newRow("0 x 0") << QPoint(100, 100) << QSize(0, 0) << true << One << QRect(100, 100, 200, 150);
        QTest::newRow("1 x 1") << QPoint(100, 100) << QSize(1, 1) << true << One << QRect(100, 100, 200, 150);
        QTest::newRow("negative") << QPoint(100, 100) << QSize(-5, -300) << true << One << QRect(100, 100, 200, 150);
        // The size is raised before the window is moved: 1920 - 200 = 1720 and 1040 - 150 = 890.
        QTest::newRow("1 x 1 in the bottom right corner")
            << QPoint(1919, 1039) << QSize(1, 1) << true << One << QRect(1720, 890, 200, 150);
        // The available area wins over the minimum of 200 x 150.
        QTest::newRow("screen smaller than the minimum")
            << QPoint(0, 0) << QSize(1, 1) << true << QList<QRect>{QRect(0, 0, 160, 120)} << QRect(0, 0, 160, 120);

        // off the screens: moved the least it takes into the landing screen
        QTest::newRow("far above and left")
            << QPoint(-50000, -50000) << QSize(1016, 600) << true << One << QRect(0, 0, 1016, 600);
        // The least move that brings the whole window in: 1920 - 1016 = 904 and 1040 - 600 = 440.
        QTest::newRow("far below and right")
            << QPoint(99999, 99999) << QSize(1016, 600) << true << One << QRect(904, 440, 1016, 600);
        // Ten pixels too high is enough for a move, and left stays at 100.
        QTest::newRow("title bar above the screen")
            << QPoint(100, -10) << QSize(1016, 600) << true << One << QRect(100, 0, 1016, 600);
        QTest::newRow("title bar below the screen")
            << QPoint(100, 1020) << QSize(1016, 600) << true << One << QRect(100, 440, 1016, 600);
        QTest::newRow("only a sliver of the title bar on the screen")
            << QPoint(-950, 100) << QSize(1016, 600) << true << One << QRect(0, 100, 1016, 600);
        // Top 1030 would still be on the first screen, but at left 2000 the second one counts, and
        // it ends at 1024. So top becomes 1024 - 600 = 424.
        QTest::newRow("under the second screen, beside the first")
            << QPoint(2000, 1030) << QSize(800, 600) << true << Two << QRect(2000, 424, 800, 600);
        // Moved, but not cut: the window's own size goes beyond the screen even after the
        // correction.
        QTest::newRow("own size larger than the screen, far off")
            << QPoint(-50000, 33) << QSize(1016, 566) << false << Small << QRect(0, 33, 1016, 566);
        // the stored screen is gone: the nearest one
        QTest::newRow("second screen gone")
            << QPoint(3300, 100) << QSize(800, 600) << true << One << QRect(1120, 100, 800, 600);
        QTest::newRow("screen on the left gone")
            << QPoint(-1200, 60) << QSize(800, 600) << true << One << QRect(0, 60, 800, 600);
        QTest::newRow("nearest of two") << QPoint(1000, 5000) << QSize(800, 600) << true << Two
                                        << QRect(1000, 440, 800, 600);
        // The second screen spans 1920 to 3200, so left becomes 3200 - 800 = 2400 and top 1024 -
        // 600 = 424.
        QTest::newRow("nearest of two, the second")
            << QPoint(3000, 5000) << QSize(800, 600) << true << Two << QRect(2400, 424, 800, 600);

        // With no area to fit into, the bounds pass through unchanged, even the height of 5 below
        // the minimum.
        QTest::newRow("no screen known") << QPoint(-50000, 7) << QSize(99999, 5) << true << QList<QRect>()
                                         << QRect(-50000, 7, 99999, 5);
    }

    void boundsThatWouldLoseTheWindow()
    {
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        QFETCH(bool, sizeStored);
        QFETCH(QList<QRect>, screens);
        // The flags say for each direction whether the size came from the file. These rows set
        // both or neither.
        const Qt::Orientations Stored = sizeStored ? Qt::Horizontal | Qt::Vertical : Qt::Orientations();
        // QTEST compares with the named column of the current row, so that column needs no QFETCH.
        QTEST(FitWindowBounds(topLeft, size, Stored, screens), "expected");
    }

    void storedBoundsThatWouldLoseTheWindowAreBroughtBack_data()
    {
        // A QRect merely carries the four numbers to the file.
        QTest::addColumn<QRect>("stored"); // left, top, width, height as the file gives them
        QTest::newRow("far off, larger than any screen") << QRect(-50000, -50000, 99999, 99999);
        QTest::newRow("far off to the bottom right") << QRect(99999, 99999, 300, 200);
        QTest::newRow("one pixel") << QRect(40, 30, 1, 1);
    }

    void storedBoundsThatWouldLoseTheWindowAreBroughtBack()
    {
        QFETCH(QRect, stored);
        QVERIFY(WriteFile(Ini,
                          QStringLiteral("[Placement]\nMaximized=0\nTop=%1\nLeft=%2\nWidth=%3\nHeight=%4\n")
                              .arg(stored.top())
                              .arg(stored.left())
                              .arg(stored.width())
                              .arg(stored.height())
                              .toUtf8()));
        W.Build();
        W.Show();
        // The screen depends on where the test runs, so the check is that the window fits, not
        // that it has certain coordinates.
        const QRect Available = W.Form->screen()->availableGeometry();
        // The frame counts as well, and its size may be known only some time after showing, hence
        // the retries. The message gives the last geometry if it never fits.
        QTRY_VERIFY2(Available.contains(W.Form->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(W.Form->frameGeometry().x())
                                    .arg(W.Form->frameGeometry().y())
                                    .arg(W.Form->frameGeometry().width())
                                    .arg(W.Form->frameGeometry().height())));
        // The minimum, which the one-pixel row could not meet without being corrected.
        QVERIFY(W.Form->frameGeometry().width() >= 200 && W.Form->frameGeometry().height() >= 150);
        // what is saved back is where the window is now, so the next start does not repeat it
        const QRect Shown = W.Form->frameGeometry();
        Close();
        QCOMPARE(ReadText(Ini), Placement(false, Shown));
    }

    void unwritableSettingsNeverDisturbClosing_data()
    {
        QTest::addColumn<int>("kind"); // 0: read-only file; 1: its folder is a regular file
        QTest::newRow("read-only file") << 0;
        QTest::newRow("folder that is a file") << 1;
    }

    void unwritableSettingsNeverDisturbClosing()
    {
        QFETCH(int, kind);
        // Has no Width or Height, which a successful save would add, so an unchanged text shows
        // that nothing was written.
        const QByteArray Original = "[Placement]\nMaximized=0\nTop=5\n";
        if (kind == 0) {
            QVERIFY(WriteFile(Ini, Original));
            QVERIFY(QFile::setPermissions(Ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            // The program's folder is "TORVEN Postvane"; make that name a regular file instead.
            QVERIFY(QDir().rmdir(ConfigHome.Folder()));
            QVERIFY(WriteFile(ConfigHome.Folder(), "not a folder"));
        }
        W.Build();
        // Close() also checks that the window is hidden, so a failed save must not keep it open.
        Close(); // no exception, no message
        if (kind == 0)
            QCOMPARE(ReadText(Ini).toUtf8(), Original);
        QCOMPARE(W.Form->isVisible(), false);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
