// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The light or dark look: the desktop portal's preference on a private session bus with a fake portal, the
// settings file's choice, and the window's own parts following them.

#include "confighome.h"
#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "desktop/colorscheme.h"
#include "fakedesktopbus.h"
#include "widgets/findbar.h"
#include "widgets/statusbar.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

Q_DECLARE_METATYPE(TColorSchemeChoice)

namespace {

// Everything the toolkit prints while it lives.
class TPrintedMessages
{
public:
    TPrintedMessages() { FPrevious = qInstallMessageHandler(&TPrintedMessages::Handler); }
    ~TPrintedMessages() { qInstallMessageHandler(FPrevious); }
    static QStringList &Messages()
    {
        static QStringList List;
        return List;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext &, const QString &Message) { Messages() << Message; }
    QtMessageHandler FPrevious;
};

constexpr uint NoPreference = 0, PreferDark = 1, PreferLight = 2;

} // namespace

class TestColorScheme : public QObject
{
    Q_OBJECT

    TPrivateBus Bus;
    TFakePortal Portal;
    TWindowFixture W;
    TConfigHome Config;

    // The colour of the side menu at Point, in the menu's coordinates.
    QColor MenuPixel(QPoint Point) const
    {
        return W.Child<QWidget>(QStringLiteral("PanelMenu"))->grab().toImage().pixelColor(Point);
    }

    void StartPortal(uint Scheme)
    {
        Portal.Stop();
        QVERIFY(Portal.Start(Scheme));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(Config.Make());
    }
    void cleanup()
    {
        Portal.Stop();
        W.TearDown();
    }

    // The preference follows the desktop while the program runs, in both directions, and a choice made in
    // the settings file holds against it. First of the tests that listen: the first scheme object of a
    // process must hear the portal's signal too.
    void followsTheDesktop()
    {
        StartPortal(PreferLight);
        TColorScheme Scheme(QDBusConnection::sessionBus(), TColorSchemeChoice::System);
        QSignalSpy Changes(&Scheme, &TColorScheme::DarkChanged);
        QVERIFY(Scheme.WaitForAnswer(5000));
        QVERIFY(!Scheme.Dark());
        Portal.SetColorScheme(PreferDark);
        QTRY_COMPARE(Changes.count(), 1);
        QCOMPARE(Changes.at(0).at(0).toBool(), true);
        QVERIFY(Scheme.Dark());
        Portal.SetColorScheme(NoPreference);
        QTRY_COMPARE(Changes.count(), 2);
        QVERIFY(!Scheme.Dark());

        Scheme.SetChoice(TColorSchemeChoice::Dark);
        QVERIFY(Scheme.Dark());
        Portal.SetColorScheme(PreferLight);
        Portal.SetColorScheme(PreferDark);
        Portal.SetColorScheme(PreferLight);
        QTest::qWait(200);
        QVERIFY(Scheme.Dark());
        Scheme.SetChoice(TColorSchemeChoice::System);
        QVERIFY(!Scheme.Dark());
    }

    void choiceFromText_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<TColorSchemeChoice>("Choice");
        // clang-format off
        QTest::newRow("system") << "system" << TColorSchemeChoice::System;
        QTest::newRow("light") << "light" << TColorSchemeChoice::Light;
        QTest::newRow("dark") << "dark" << TColorSchemeChoice::Dark;
        QTest::newRow("letter case") << "DaRk" << TColorSchemeChoice::Dark;
        QTest::newRow("blanks") << "  light\t" << TColorSchemeChoice::Light;
        QTest::newRow("empty") << "" << TColorSchemeChoice::System;
        QTest::newRow("longer word") << "darker" << TColorSchemeChoice::System;
        QTest::newRow("number") << "1" << TColorSchemeChoice::System;
        QTest::newRow("two words") << "dark light" << TColorSchemeChoice::System;
        // clang-format on
    }
    void choiceFromText()
    {
        QFETCH(QString, Text);
        QFETCH(TColorSchemeChoice, Choice);
        QCOMPARE(ParseColorSchemeChoice(Text), Choice);
    }

    // The settings file's choice wins over the desktop's preference; System follows it. The file is only read.
    void choiceOverDesktop_data()
    {
        QTest::addColumn<QByteArray>("File");
        QTest::addColumn<uint>("Desktop");
        QTest::addColumn<bool>("Dark");
        // clang-format off
        QTest::newRow("no file, desktop dark") << QByteArray() << PreferDark << true;
        QTest::newRow("no section, desktop dark") << QByteArray("[Placement]\nTop=4\n") << PreferDark << true;
        QTest::newRow("system, desktop dark") << QByteArray("[Appearance]\nColorScheme=system\n") << PreferDark << true;
        QTest::newRow("system, desktop light") << QByteArray("[Appearance]\nColorScheme=system\n") << PreferLight << false;
        QTest::newRow("system, no preference") << QByteArray("[Appearance]\nColorScheme=system\n") << NoPreference << false;
        QTest::newRow("light over dark") << QByteArray("[Appearance]\nColorScheme=light\n") << PreferDark << false;
        QTest::newRow("dark over light") << QByteArray("[appearance]\ncolorscheme = Dark\n") << PreferLight << true;
        QTest::newRow("dark over none") << QByteArray("[Appearance]\nColorScheme=dark\n") << NoPreference << true;
        QTest::newRow("unknown is system") << QByteArray("[Appearance]\nColorScheme=night\n") << PreferDark << true;
        QTest::newRow("unknown is system, light") << QByteArray("[Appearance]\nColorScheme=night\n") << PreferLight << false;
        QTest::newRow("among others") << QByteArray("; mine\r\n[Zoom]\r\nMail=110\r\n[Appearance]\r\nColorScheme=\"dark\"\r\nX=1\r\n") << PreferLight << true;
        QTest::newRow("key elsewhere") << QByteArray("[Zoom]\nColorScheme=dark\n") << PreferLight << false;
        // clang-format on
    }
    void choiceOverDesktop()
    {
        QFETCH(QByteArray, File);
        QFETCH(uint, Desktop);
        QFETCH(bool, Dark);
        StartPortal(Desktop);
        const QString Path = Config.FilePath(QStringLiteral("pv.ini"));
        QFile::remove(Path);
        if (!File.isNull()) {
            QFile Ini(Path);
            QVERIFY(Ini.open(QIODevice::WriteOnly));
            Ini.write(File);
        }
        TColorScheme Scheme(QDBusConnection::sessionBus(), ReadColorSchemeChoice(Path));
        QVERIFY(Scheme.WaitForAnswer(5000));
        QCOMPARE(Scheme.Dark(), Dark);
        if (!File.isNull()) {
            QFile Ini(Path);
            QVERIFY(Ini.open(QIODevice::ReadOnly));
            QCOMPARE(Ini.readAll(), File);
        }
    }

    // No portal on the bus, or no bus at all: the light look, at once or after the bus's refusal, and
    // nothing printed.
    void withoutPortalLight_data()
    {
        QTest::addColumn<bool>("WithBus");
        QTest::newRow("bus without portal") << true;
        QTest::newRow("no bus") << false;
    }
    void withoutPortalLight()
    {
        QFETCH(bool, WithBus);
        TPrintedMessages Printed;
        TPrintedMessages::Messages().clear();
        const QDBusConnection Connection = WithBus
            ? QDBusConnection::sessionBus()
            : QDBusConnection::connectToBus(QStringLiteral("unix:path=") + Config.FilePath(QStringLiteral("nobus")),
                                            QStringLiteral("nowhere"));
        QCOMPARE(Connection.isConnected(), WithBus);
        TColorScheme Scheme(Connection, TColorSchemeChoice::System);
        QVERIFY(Scheme.WaitForAnswer(5000));
        QVERIFY(!Scheme.Dark());
        QTest::qWait(100);
        QVERIFY(!Scheme.Dark());
        QCOMPARE(TPrintedMessages::Messages(), QStringList());
    }

    // The side menu, the status bar and the find bar of a real window go dark when the desktop switches,
    // and come back exactly as they were drawn.
    void windowFollows()
    {
        StartPortal(PreferLight);
        W.Build();
        TColorScheme Scheme(QDBusConnection::sessionBus(), TColorSchemeChoice::System);
        QVERIFY(Scheme.WaitForAnswer(5000));
        connect(&Scheme, &TColorScheme::DarkChanged, W.Form.get(), &TForm1::SetDarkLook);
        W.Form->SetDarkLook(Scheme.Dark());
        W.Show();
        W.Calendar()->Arrive(ServiceAddress::Feed());
        QTRY_VERIFY(W.Child<QWidget>(QStringLiteral("PanelMenu"))->isVisible());
        // The empty field's red, then back to plain; a field that found nothing stays red across the switch.
        W.Child<TFindBar>(QStringLiteral("FindBar1"))->Open();
        W.Child<TFindBar>(QStringLiteral("FindBar1"))->FindEdit->setText(QStringLiteral("nowhere"));
        W.Child<TFindBar>(QStringLiteral("FindBar1"))->SetResult(0, 0);

        // The load indicator moves on its own: stopped, so that the status bar's pixels stand still.
        W.Child<QTimer>(QStringLiteral("Timer1"))->stop();
        const QPoint Panel(45, 450), Cell(85, 250), Selected(85, 50);
        const QImage LightMenu = W.Child<QWidget>(QStringLiteral("PanelMenu"))->grab().toImage();
        const QImage LightStatus = W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->grab().toImage();
        QCOMPARE(LightMenu.pixelColor(Panel), QColor(Qt::white));
        QCOMPARE(LightMenu.pixelColor(Cell), QColor(0xF5, 0xF5, 0xF5));
        QCOMPARE(LightMenu.pixelColor(Selected), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(W.Child<TFindBar>(QStringLiteral("FindBar1"))->FindEdit->palette().color(QPalette::Base),
                 QColor(0xFF, 0xD6, 0xD6));

        Portal.SetColorScheme(PreferDark);
        QTRY_COMPARE(MenuPixel(Panel), TTheme::DarkTheme().MenuPanel);
        QCOMPARE(MenuPixel(Cell), TTheme::DarkTheme().CellInside);
        QCOMPARE(MenuPixel(Selected), TTheme::DarkTheme().CellSelected);
        QCOMPARE(W.Child<QLabel>(QStringLiteral("LblMail"))->palette().color(QPalette::WindowText),
                 TTheme::DarkTheme().MenuText);
        const QImage DarkStatus = W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->grab().toImage();
        QCOMPARE(DarkStatus.pixelColor(100, 0), DarkPalette().color(QPalette::Window));
        QCOMPARE(W.Child<TFindBar>(QStringLiteral("FindBar1"))->FindEdit->palette().color(QPalette::Base),
                 TTheme::DarkTheme().NothingFound);
        QVERIFY(IsDarkPalette(QApplication::palette()));

        Portal.SetColorScheme(PreferLight);
        QTRY_COMPARE(MenuPixel(Panel), QColor(Qt::white));
        QCOMPARE(W.Child<QWidget>(QStringLiteral("PanelMenu"))->grab().toImage(), LightMenu);
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->grab().toImage(), LightStatus);
        QCOMPARE(W.Child<TFindBar>(QStringLiteral("FindBar1"))->FindEdit->palette().color(QPalette::Base),
                 QColor(0xFF, 0xD6, 0xD6));
        QVERIFY(!IsDarkPalette(QApplication::palette()));
    }
};

QTEST_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
