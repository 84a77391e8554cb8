// The installed program's start in the user's folders: where it runs, what it makes, and what it says
// when it has no folder for its data.

#include "app/userfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestUserFolders : public QObject
{
    Q_OBJECT

    QString FStartFolder;
    QByteArray FHome, FDataHome, FConfigHome;

    static void Set(const char *Name, const QString &Value)
    {
        if (Value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, QFile::encodeName(Value));
    }

private slots:
    void initTestCase()
    {
        FStartFolder = QDir::currentPath();
        FHome = qgetenv("HOME");
        FDataHome = qgetenv("XDG_DATA_HOME");
        FConfigHome = qgetenv("XDG_CONFIG_HOME");
    }
    void cleanup()
    {
        QDir::setCurrent(FStartFolder);
        qputenv("HOME", FHome);
        qputenv("XDG_DATA_HOME", FDataHome);
        qputenv("XDG_CONFIG_HOME", FConfigHome);
    }

    void enter_data()
    {
        // Paths are below a fresh folder; "file" is a file there, "kept/TORVEN Postvane/x" a file in an
        // existing data folder. A null value leaves the variable unset.
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("runsIn");   // empty: the start fails
        QTest::addColumn<QString>("settings"); // the settings folder made; empty for none
        QTest::addColumn<QString>("said");     // %1: the fresh folder
        const QString Unset;
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("XDG folders") << "home" << "data" << "config" << "data/TORVEN Postvane"
                                     << "config/TORVEN Postvane" << "";
        QTest::newRow("HOME only") << "home" << Unset << Unset << "home/.local/share/TORVEN Postvane"
                                   << "home/.config/TORVEN Postvane" << "";
        QTest::newRow("existing data folder") << "home" << "kept" << "config" << "kept/TORVEN Postvane"
                                              << "config/TORVEN Postvane" << "";
        QTest::newRow("settings folder cannot be made: runs all the same")
            << "home" << "data" << "file" << "data/TORVEN Postvane" << "" << "";
        QTest::newRow("data folder cannot be made")
            << "home" << "file" << "config" << "" << ""
            << "The folder for the program's data cannot be used: cannot create %1/file/TORVEN Postvane: Not a directory.";
        QTest::newRow("nothing to go by")
            << Unset << Unset << Unset << "" << ""
            << "The folder for the program's data cannot be used: neither XDG_DATA_HOME nor HOME names a folder.";
        // clang-format on
    }

    void enter()
    {
        QFETCH(QString, home);
        QFETCH(QString, dataHome);
        QFETCH(QString, configHome);
        QFETCH(QString, runsIn);
        QFETCH(QString, settings);
        QFETCH(QString, said);
        QTemporaryDir Root;
        const auto At = [&](const QString &Relative) {
            return Relative.isNull() ? QString() : Root.filePath(Relative);
        };
        QFile File(Root.filePath(QStringLiteral("file")));
        QVERIFY(File.open(QIODevice::WriteOnly));
        QVERIFY(QDir().mkpath(Root.filePath(QStringLiteral("kept/TORVEN Postvane"))));
        QFile Kept(Root.filePath(QStringLiteral("kept/TORVEN Postvane/x")));
        QVERIFY(Kept.open(QIODevice::WriteOnly));
        Set("HOME", At(home));
        Set("XDG_DATA_HOME", At(dataHome));
        Set("XDG_CONFIG_HOME", At(configHome));

        QCOMPARE(EnterUserFolders(), QString(said).replace(QStringLiteral("%1"), Root.path()));
        if (runsIn.isEmpty()) {
            QCOMPARE(QDir::currentPath(), FStartFolder);
            QVERIFY(!QFileInfo::exists(Root.filePath(QStringLiteral("config/TORVEN Postvane"))));
            return;
        }
        QCOMPARE(QDir::currentPath(), Root.filePath(runsIn));
        if (runsIn.startsWith(QStringLiteral("kept")))
            QVERIFY(QFileInfo::exists(Root.filePath(QStringLiteral("kept/TORVEN Postvane/x"))));
        else
            QCOMPARE(QFileInfo(Root.filePath(runsIn)).permissions() & 0x0077, QFile::Permissions());
        if (!settings.isEmpty())
            QVERIFY(QFileInfo(Root.filePath(settings)).isDir());
    }
};

QTEST_GUILESS_MAIN(TestUserFolders)
#include "tst_userfolders.moc"
