// Making the folders that hold the user's sign-in: what is made, with which permissions, and what is
// said when a folder cannot be had.

#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestPrivateFolder : public QObject
{
    Q_OBJECT

    static constexpr QFile::Permissions Private =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    static constexpr QFile::Permissions Open =
        Private | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

    static bool MakeFile(const QString &Path)
    {
        QFile File(Path);
        return File.open(QIODevice::WriteOnly) && File.write("x") == 1;
    }

private slots:
    // The parents' permissions below follow the usual mask of a desktop session.
    void initTestCase() { ::umask(022); }

    void made_data()
    {
        QTest::addColumn<QString>("path"); // below a fresh folder
        QTest::newRow("new folder") << "cache";
        QTest::newRow("new folder and its parents") << "data/TORVEN Postvane/cache";
    }

    void made()
    {
        QFETCH(QString, path);
        QTemporaryDir Root;
        const QString Folder = Root.filePath(path);
        QCOMPARE(MakePrivateFolder(Folder), QString());
        QVERIFY(QFileInfo(Folder).isDir());
        QCOMPARE(QFileInfo(Folder).permissions(), Private);
        // the parents are ordinary folders: only the last one holds what is private
        for (QDir Parent = QFileInfo(Folder).dir(); Parent.absolutePath() != QDir(Root.path()).absolutePath();
             Parent.cdUp())
            QVERIFY2(QFileInfo(Parent.absolutePath()).permissions() & QFile::ReadOther,
                     qPrintable(Parent.absolutePath()));
        // nothing is left of the check that it can be written
        QCOMPARE(QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void existingFolderKeepsItsPermissionsAndContent()
    {
        QTemporaryDir Root;
        const QString Folder = Root.filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkdir(Folder, Open));
        QVERIFY(MakeFile(Folder + QStringLiteral("/Cookies")));
        QCOMPARE(MakePrivateFolder(Folder), QString());
        QCOMPARE(QFileInfo(Folder).permissions(), Open);
        QCOMPARE(QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Cookies"});
    }

    void cannotBeHad_data()
    {
        QTest::addColumn<QString>("blocker"); // a file made first, below a fresh folder
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("said"); // %1: the fresh folder
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("a file of that name") << "cache" << "cache" << "%1/cache is not a folder";
        QTest::newRow("a file in place of a parent") << "data" << "data/TORVEN Postvane"
                                                     << "cannot create %1/data/TORVEN Postvane: Not a directory";
        // clang-format on
    }

    void cannotBeHad()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, path);
        QFETCH(QString, said);
        QTemporaryDir Root;
        QVERIFY(MakeFile(Root.filePath(blocker)));
        QCOMPARE(MakePrivateFolder(Root.filePath(path)), QString(said).replace(QStringLiteral("%1"), Root.path()));
        QCOMPARE(QFileInfo(Root.filePath(blocker)).isFile(), true);
    }

    void danglingLinkIsNotAFolder()
    {
        QTemporaryDir Root;
        const QString Link = Root.filePath(QStringLiteral("cache"));
        QVERIFY(QFile::link(Root.filePath(QStringLiteral("gone")), Link));
        QCOMPARE(MakePrivateFolder(Link), QStringLiteral("%1 is not a folder").arg(Link));
        QVERIFY(!QFileInfo::exists(Root.filePath(QStringLiteral("gone"))));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "tst_privatefolder.moc"
