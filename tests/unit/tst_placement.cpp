// The window's placement in the settings file: where the file is, what is read and written, and when.

#include "testfiles.h"
#include "windowfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString ReadText(const QString &FileName)
{
    return QString::fromUtf8(ReadFile(FileName));
}

QString Placement(bool Maximized, QRect Bounds = {})
{
    if (Maximized)
        return QStringLiteral("[Placement]\nMaximized=1\n");
    return QStringLiteral("[Placement]\nMaximized=0\nTop=%1\nLeft=%2\nWidth=%3\nHeight=%4\n")
        .arg(Bounds.top()).arg(Bounds.left()).arg(Bounds.width()).arg(Bounds.height());
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    std::unique_ptr<QTemporaryDir> ConfigHome;
    QString Ini; // the settings file the window is to use

    void UseAppDataFolder()
    {
        QVERIFY(QDir(ConfigHome->path()).mkdir(QStringLiteral("TORVEN Postvane")));
        Ini = ConfigHome->filePath(QStringLiteral("TORVEN Postvane/pv.ini"));
    }

    void Close()
    {
        W.Form->close();
        QVERIFY(!W.Form->isVisible());
    }

private slots:
    void init()
    {
        ConfigHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", ConfigHome->path().toLocal8Bit());
        UseAppDataFolder();
    }
    void cleanup()
    {
        W.TearDown();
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
        const QByteArray Home = qgetenv("HOME");
        if (setup == 1)
            QVERIFY(QDir(ConfigHome->path()).rmdir(QStringLiteral("TORVEN Postvane")));
        if (setup == 2) {
            qunsetenv("XDG_CONFIG_HOME");
            qunsetenv("HOME");
        }
        W.Build();
        qputenv("HOME", Home);
        const QString Beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tst_placement.ini");
        QCOMPARE(IniPath, setup == 0 ? Ini : Beside);
        Close();
        QVERIFY(QFileInfo::exists(IniPath));
        // the program's folder is never created
        QCOMPARE(QFileInfo::exists(ConfigHome->filePath(QStringLiteral("TORVEN Postvane"))), setup != 1);
    }

    void firstRunOpensAsDesigned()
    {
        W.Build();
        QCOMPARE(W.Form->size(), QSize(1016, 566));
        QVERIFY(!(W.Form->windowState() & Qt::WindowMaximized));
        W.Show();
        QCOMPARE(W.Form->size(), QSize(1016, 566));
    }

    void storedBoundsAreApplied()
    {
        QVERIFY(WriteFile(Ini, Placement(false, QRect(120, 70, 800, 600)).toUtf8()));
        W.Build();
        QVERIFY(!(W.Form->windowState() & Qt::WindowMaximized));
        QCOMPARE(W.Form->pos(), QPoint(120, 70));
        W.Show();
        // the stored size is the outer size, frame included
        QTRY_COMPARE(W.Form->frameGeometry().size(), QSize(800, 600));
        Close();
        QCOMPARE(ReadText(Ini), Placement(false, W.Form->frameGeometry()));
    }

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
        W.Build();
        const QPoint Designed = W.Form->pos();
        W.TearDown();
        QVERIFY(WriteFile(Ini, "[placement]\nLEFT=" + left.toUtf8() + "\ntop=33\n"));
        W.Build();
        QCOMPARE(W.Form->pos(), QPoint(expected == -1 ? Designed.x() : expected, 33));
        QCOMPARE(W.Form->size(), QSize(1016, 566)); // no size stored: the designed one stays
    }

    void closingKeepsTheRestOfTheFile()
    {
        QVERIFY(WriteFile(Ini, "; the user's notes\n[Other]\nKey=Value\n\n[Placement]\nTop=10\nExtra=kept\n"));
        W.Build();
        Close();
        const QString Text = ReadText(Ini);
        QVERIFY(Text.startsWith(QStringLiteral("; the user's notes\n[Other]\nKey=Value\n\n[Placement]\n")));
        QVERIFY(Text.contains(QStringLiteral("Extra=kept\n")));
        QVERIFY(Text.contains(QStringLiteral("Maximized=0\n")));
    }

    void maximiseCommandSavesTheBoundsBeforeMaximising()
    {
        QVERIFY(WriteFile(Ini, Placement(false, QRect(100, 80, 700, 500)).toUtf8()));
        W.Build();
        W.Show();
        QTRY_COMPARE(W.Form->frameGeometry().size(), QSize(700, 500));
        const QRect Before = W.Form->frameGeometry();

        TWMSysCommand Maximise{0xF030};
        W.Form->WMSysCommand(Maximise);
        QCOMPARE(ReadText(Ini), Placement(false, Before));
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMaximized);

        // closed while maximised: Maximized=1, and the bounds from before it was maximised
        Close();
        QCOMPARE(ReadText(Ini), QStringLiteral("[Placement]\nMaximized=1\nTop=%1\nLeft=%2\nWidth=%3\nHeight=%4\n")
                                   .arg(Before.top()).arg(Before.left()).arg(Before.width()).arg(Before.height()));
    }

    void otherMaximiseCommandsSaveNothing()
    {
        QVERIFY(WriteFile(Ini, Placement(false, QRect(100, 80, 700, 500)).toUtf8()));
        W.Build();
        W.Show();
        QFile::remove(Ini);
        TWMSysCommand Maximise{0xF032};
        W.Form->WMSysCommand(Maximise);
        QVERIFY(!QFileInfo::exists(Ini));
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMaximized);
        Close();
        QCOMPARE(ReadText(Ini), Placement(true));
    }

    void userMaximisingSavesTheBoundsFirst()
    {
        W.Build();
        W.Show();
        const QRect Before = W.Form->frameGeometry();
        W.Form->showMaximized(); // as the window manager does it
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMaximized);
        QCOMPARE(ReadText(Ini), Placement(false, Before));
    }

    void startedMaximisedKeepsTheEarlierBounds()
    {
        QVERIFY(WriteFile(Ini, "[Placement]\nMaximized=1\nTop=11\nLeft=22\nWidth=633\nHeight=444\n"));
        W.Build();
        QVERIFY(W.Form->windowState() & Qt::WindowMaximized);
        W.Show();
        Close();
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
        W.Form->setWindowState(W.Form->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(W.Form->windowState() & Qt::WindowMinimized);
        Close();
        QCOMPARE(ReadText(Ini), Placement(false, Normal));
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
        const QByteArray Original = "[Placement]\nMaximized=0\nTop=5\n";
        if (kind == 0) {
            QVERIFY(WriteFile(Ini, Original));
            QVERIFY(QFile::setPermissions(Ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            // The program's folder is "TORVEN Postvane"; make that name a regular file instead.
            QVERIFY(QDir(ConfigHome->path()).rmdir(QStringLiteral("TORVEN Postvane")));
            QVERIFY(WriteFile(ConfigHome->filePath(QStringLiteral("TORVEN Postvane")), "not a folder"));
        }
        W.Build();
        Close(); // no exception, no message
        if (kind == 0)
            QCOMPARE(ReadText(Ini).toUtf8(), Original);
        QCOMPARE(W.Form->isVisible(), false);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
