// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Zoom on fake panes: the browser's steps, the keys on the visible pane, and the zoom kept per
// application in the settings file.

#include "confighome.h"
#include "testfiles.h"
#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "window/zoom.h"

// Each test starts with a settings file of its own choosing, builds the fixture's window on it and
// then compares the zoom of the four panes, the text of the file, or both. The file has to be
// written before W.Build(), because that is where the stored zooms are taken up. Key presses go to
// the form and wheel steps to a pane's signal, so the tests cover the way from input through the
// stepping to the stored percentage. The stepping itself is also checked alone, through
// NextZoomFactor, without a window.
class TestZoom : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    TConfigHome ConfigHome;
    QString Ini;

    // The order Mail, Calendar, Contacts, Tasks is the order of every expected list below.
    QList<qreal> Zooms() const { return {W.Mail()->Zoom, W.Calendar()->Zoom, W.Contacts()->Zoom, W.Tasks()->Zoom}; }

private slots:
    // Runs before each test and again before each data row, so no row sees the settings another
    // one left behind.
    void init()
    {
        QVERIFY(ConfigHome.Make());
        Ini = ConfigHome.Ini();
    }
    void cleanup() { W.TearDown(); }

    void steps_data()
    {
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qreal>("next");
        QTest::newRow("in from 100") << 1.0 << 1 << 1.1;
        QTest::newRow("out from 100") << 1.0 << -1 << 0.9;
        QTest::newRow("in from 67") << 0.67 << 1 << 0.75;
        QTest::newRow("out from 33") << 0.33 << -1 << 0.25;
        QTest::newRow("lowest stays") << 0.25 << -1 << 0.25;
        QTest::newRow("highest stays") << 5.0 << 1 << 5.0;
        // 1.05 lies between the steps 1.0 and 1.1: a step goes to the nearest neighbour in its
        // direction, not a whole step further.
        QTest::newRow("off the scale, in") << 1.05 << 1 << 1.1;
        QTest::newRow("off the scale, out") << 1.05 << -1 << 1.0;
        // 1.0999 counts as the step 1.1, so zooming in moves on to 1.25 instead of making an
        // invisible move to 1.1.
        QTest::newRow("a little off a step") << 1.0999 << 1 << 1.25;
        QTest::newRow("below the scale, in") << 0.1 << 1 << 0.25;
        QTest::newRow("above the scale, out") << 9.0 << -1 << 5.0;
        // Direction 0 ignores the present factor and gives 1.0.
        QTest::newRow("reset") << 2.5 << 0 << 1.0;
    }

    void steps()
    {
        QFETCH(qreal, factor);
        QFETCH(int, direction);
        QFETCH(qreal, next);
        QCOMPARE(NextZoomFactor(factor, direction), next);
    }

    void keysZoomTheVisiblePaneAndAreKept()
    {
        QVERIFY(WriteFile(
            Ini, "; mine\n[Placement]\nMaximized=0\nTop=10\nLeft=20\nWidth=900\nHeight=600\n[Other]\nKey=1\n"));
        W.Build();
        W.Calendar()->Arrive(ServiceAddress::Feed());
        W.Show();
        QTest::keyClick(W.Form.get(), Qt::Key_Plus, Qt::ControlModifier);
        // Ctrl with the equals key zooms in as Ctrl with plus does: 1.0 to 1.1, then to 1.25.
        QTest::keyClick(W.Form.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(Zooms(), QList<qreal>({1.25, 1.0, 1.0, 1.0}));
        W.Click(QStringLiteral("imgContacts3"));
        QTest::keyClick(W.Form.get(), Qt::Key_Minus, Qt::ControlModifier);
        // the wheel over a hidden pane does nothing, over the visible one it steps
        emit W.Mail()->wheelZoom(1);
        // Contacts went from 1.0 to 0.9 by key and goes to 0.8 here, while Mail, now hidden, keeps
        // its 1.25.
        emit W.Contacts()->wheelZoom(-1);
        QCOMPARE(Zooms(), QList<qreal>({1.25, 1.0, 0.8, 1.0}));

        const QString Text = QString::fromUtf8(ReadFile(Ini));
        // Saving must leave the comment, the other sections and their order as they were.
        QVERIFY2(
            Text.startsWith(QStringLiteral("; mine\n[Placement]\nMaximized=0\nTop=10\nLeft=20\nWidth=900\nHeight=600\n"
                                           "[Other]\nKey=1\n")),
            qPrintable(Text));
        // Factors are stored as whole percentages, and only panes that were zoomed get a key.
        QVERIFY2(Text.endsWith(QStringLiteral("[Zoom]\nMail=125\nContacts=80\n")), qPrintable(Text));

        // back to 100 % is kept too
        W.Click(QStringLiteral("imgMail3"));
        QTest::keyClick(W.Form.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(W.Mail()->Zoom, 1.0);
        QVERIFY(QString::fromUtf8(ReadFile(Ini)).contains(QStringLiteral("Mail=100\n")));
    }

    void restoredAtStart_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QList<qreal>>("zooms");
        // 25 and 500 are the ends of the scale and still count as valid.
        QTest::newRow("each application its own")
            << QByteArray("[Zoom]\nMail=150\nCalendar=67\nContacts=500\nTasks=25\n")
            << QList<qreal>({1.5, 0.67, 5.0, 0.25});
        QTest::newRow("missing keys are 100 %")
            << QByteArray("[Zoom]\nTasks=110\n") << QList<qreal>({1.0, 1.0, 1.0, 1.1});
        // 501 is just past the upper end; it falls back to 100 % and is not cut down to 500.
        QTest::newRow("off the scale or no number: 100 %")
            << QByteArray("[Zoom]\nMail=0\nCalendar=-110\nContacts=abc\nTasks=501\n")
            << QList<qreal>({1.0, 1.0, 1.0, 1.0});
        QTest::newRow("no section") << QByteArray("[Placement]\nMaximized=1\n") << QList<qreal>({1.0, 1.0, 1.0, 1.0});
    }

    void restoredAtStart()
    {
        QFETCH(QByteArray, section);
        QFETCH(QList<qreal>, zooms);
        QVERIFY(WriteFile(Ini, section));
        W.Build();
        QCOMPARE(Zooms(), zooms);
        QCOMPARE(ReadFile(Ini), section); // reading writes nothing
    }

    void unwritableSettingsOnlyLoseTheZoom()
    {
        QVERIFY(WriteFile(Ini, "[Placement]\nMaximized=1\n"));
        // With the file read-only the pane must still zoom on screen, while the file keeps its old
        // content.
        QVERIFY(QFile::setPermissions(Ini, QFile::ReadOwner));
        W.Build();
        W.Show();
        QTest::keyClick(W.Form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(W.Mail()->Zoom, 1.1);
        QCOMPARE(ReadFile(Ini), QByteArray("[Placement]\nMaximized=1\n"));
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
