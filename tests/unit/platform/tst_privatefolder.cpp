// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Making the folders that hold the user's sign-in: what is made, with which permissions, and what is
// said when a folder cannot be had.

#include "platform/privatefolder.h"

#include "ordinaryuser.h"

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

    void existingFolderKeepsItsContentAndIsMadePrivate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("readable by all") << 0755;
        QTest::newRow("open to all") << 0777;
        QTest::newRow("open to the group") << 0770;
        QTest::newRow("private already") << 0700;
    }

    void existingFolderKeepsItsContentAndIsMadePrivate()
    {
        QFETCH(int, mode);
        QTemporaryDir Root;
        const QString Folder = Root.filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkdir(Folder));
        QVERIFY(::chmod(QFile::encodeName(Folder).constData(), mode_t(mode)) == 0);
        QVERIFY(MakeFile(Folder + QStringLiteral("/Cookies")));
        QCOMPARE(MakePrivateFolder(Folder), QString());
        QCOMPARE(QFileInfo(Folder).permissions(), Private);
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

    void linksAreNeverFollowed_data()
    {
        QTest::addColumn<QString>("target"); // below a fresh folder; made a folder when it ends in "/"
        QTest::newRow("dangling link") << "gone";
        QTest::newRow("link to a folder of the user's") << "elsewhere/";
        QTest::newRow("link to a file") << "file";
    }

    void linksAreNeverFollowed()
    {
        QFETCH(QString, target);
        QTemporaryDir Root;
        if (target.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkdir(Root.filePath(target)) &&
                    ::chmod(QFile::encodeName(Root.filePath(target)).constData(), 0777) == 0);
        else if (target == QLatin1String("file"))
            QVERIFY(MakeFile(Root.filePath(target)));
        const QString Link = Root.filePath(QStringLiteral("cache"));
        QVERIFY(QFile::link(Root.filePath(target), Link));
        const QString Said = QStringLiteral("%1 is a symbolic link").arg(Link);
        QCOMPARE(ForeignFolderProblem(Link), Said);
        QCOMPARE(MakePrivateFolder(Link), Said);
        // nothing was made at the link's target, and a folder there keeps its mode
        QCOMPARE(
            QDir(Root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
            target == QLatin1String("gone") ? 1 : 2);
        if (target.endsWith(QLatin1Char('/')))
            QVERIFY(QFileInfo(Root.filePath(target)).permissions() & QFile::WriteOther);
    }

    // Another user planted the folder, or something in it, where the user's sign-in would go; the user
    // (an ordinary one) must refuse it, whatever the user may write there.
    void anotherUsersFolderIsRefused_data()
    {
        QTest::addColumn<QString>("planted"); // what another user made, below a fresh folder of the user's
        QTest::addColumn<QString>("said");    // %1: the fresh folder; empty: accepted, and made private
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("link to another user's open folder holding a cookie store")
            << "link" << "%1/data is a symbolic link";
        QTest::newRow("another user's open folder")
            << "folder" << "%1/data belongs to another user";
        QTest::newRow("the user's open folder with another user's cache folder")
            << "cache" << "%1/data holds %1/data/cache, which belongs to another user";
        QTest::newRow("the user's open folder with another user's cookie store")
            << "Cookies" << "%1/data holds %1/data/Cookies, which belongs to another user";
        QTest::newRow("the user's open folder with another user's store in Network")
            << "Network/Cookies" << "%1/data holds %1/data/Network/Cookies, which belongs to another user";
        QTest::newRow("the user's open folder, nothing planted") << "" << "";
        // clang-format on
    }

    void anotherUsersFolderIsRefused()
    {
        QFETCH(QString, planted);
        QFETCH(QString, said);
        if (!OrdinaryUser::TestIsSuperuser())
            QSKIP("planting another user's folder takes the superuser");
        constexpr uid_t Other = 4242;
        QTemporaryDir Root;
        const QString Data = Root.filePath(QStringLiteral("data"));
        const QString Shared = Root.filePath(QStringLiteral("shared"));
        const QByteArray OtherCookies = Shared.toUtf8() + "/cache/Cookies";
        const auto Own = [](const QString &Path, uid_t Uid) {
            return ::lchown(QFile::encodeName(Path).constData(), Uid, Uid) == 0;
        };
        const auto OpenFolder = [&](const QString &Path, uid_t Uid) {
            return QDir().mkdir(Path) && ::chmod(QFile::encodeName(Path).constData(), 0777) == 0 && Own(Path, Uid);
        };
        QVERIFY(OrdinaryUser::Give(Root.path()));
        if (planted == QLatin1String("link")) {
            QVERIFY(OpenFolder(Shared, Other));
            QVERIFY(OpenFolder(Shared + QStringLiteral("/cache"), Other));
            QVERIFY(MakeFile(QString::fromUtf8(OtherCookies)) && Own(QString::fromUtf8(OtherCookies), Other));
            QVERIFY(QFile::link(Shared, Data) && Own(Data, Other));
        } else if (planted == QLatin1String("folder")) {
            QVERIFY(OpenFolder(Data, Other));
        } else {
            QVERIFY(OpenFolder(Data, OrdinaryUser::Uid()));
            if (planted.contains(QLatin1Char('/')))
                QVERIFY(OpenFolder(Data + QStringLiteral("/Network"), OrdinaryUser::Uid()));
            if (planted == QLatin1String("cache"))
                QVERIFY(OpenFolder(Data + QStringLiteral("/cache"), Other));
            else if (!planted.isEmpty())
                QVERIFY(MakeFile(Data + QLatin1Char('/') + planted) && Own(Data + QLatin1Char('/') + planted, Other));
        }

        const std::optional<QByteArray> Output = OrdinaryUser::Run([&] { return MakePrivateFolder(Data).toUtf8(); });
        QVERIFY(Output);
        QCOMPARE(QString::fromUtf8(*Output), QString(said).replace(QStringLiteral("%1"), Root.path()));
        if (said.isEmpty())
            QCOMPARE(QFileInfo(Data).permissions() & 0x0077, QFile::Permissions());
        // the planted folders keep their mode and owner: nothing of the user's went into them
        if (planted == QLatin1String("link")) {
            QCOMPARE(QFileInfo(Shared).permissions() & QFile::WriteOther, QFile::WriteOther);
            QCOMPARE(QFileInfo(QString::fromUtf8(OtherCookies)).size(), 1);
            QCOMPARE(QDir(Shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"cache"});
        }
    }

    // A folder above the one for the sign-in that other users may write: they could rename the user's folder
    // away and put one of theirs in its place, so it counts as theirs. The user (an ordinary one) asks for
    // "open/cache" below a fresh folder of the user's.
    void anOpenParentIsRefused_data()
    {
        QTest::addColumn<QString>("open"); // the folder whose mode is set, below the fresh folder
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherGroup"); // the folder's group is another one than the user's
        QTest::addColumn<QString>("path");    // what is asked for
        QTest::addColumn<QString>("said");    // %1: the fresh folder; empty: made
        // clang-format off
        QTest::newRow("parent open to all") << "open" << 0777 << false << "open/cache" << "%1/open/cache is in %1/open, which other users may change";
        QTest::newRow("parent open to all, its cache there already") << "open" << 0777 << false << "open/cache/" << "%1/open/cache is in %1/open, which other users may change";
        QTest::newRow("parent open to all, sticky") << "open" << 01777 << false << "open/cache" << "";
        QTest::newRow("grandparent open to all") << "open" << 0777 << false << "open/data/cache" << "%1/open/data/cache is in %1/open, which other users may change";
        QTest::newRow("parent writable by another group") << "open" << 0775 << true << "open/cache" << "%1/open/cache is in %1/open, which other users may change";
        QTest::newRow("parent writable by the user's own group, alone in it") << "open" << 0775 << false << "open/cache" << "";
        QTest::newRow("parent readable by all") << "open" << 0755 << true << "open/cache" << "";
        QTest::newRow("through a link into an open folder") << "open" << 0777 << false << "link/cache" << "%1/link/cache is in %1/open, which other users may change";
        // clang-format on
    }

    void anOpenParentIsRefused()
    {
        QFETCH(QString, open);
        QFETCH(int, mode);
        QFETCH(bool, otherGroup);
        QFETCH(QString, path);
        QFETCH(QString, said);
        if (!OrdinaryUser::TestIsSuperuser())
            QSKIP("giving a folder to the user and to another group takes the superuser");
        QTemporaryDir Root;
        const QDir At(Root.path());
        QVERIFY(OrdinaryUser::Give(Root.path()));
        QVERIFY(At.mkdir(open) && OrdinaryUser::Give(At.filePath(open)));
        const QByteArray Folder = QFile::encodeName(At.filePath(open));
        QVERIFY(::chown(Folder.constData(), OrdinaryUser::Uid(), otherGroup ? 4242 : OrdinaryUser::Gid()) == 0);
        QVERIFY(::chmod(Folder.constData(), mode_t(mode)) == 0);
        if (path.startsWith(QLatin1String("link/"))) {
            QVERIFY(At.mkdir(open + QStringLiteral("/real")) &&
                    OrdinaryUser::Give(At.filePath(open + QStringLiteral("/real"))));
            QVERIFY(QFile::link(At.filePath(open + QStringLiteral("/real")), At.filePath(QStringLiteral("link"))));
        }
        if (path.count(QLatin1Char('/')) > 1 || path.endsWith(QLatin1Char('/'))) {
            const QString Inner = At.filePath(QFileInfo(path).path());
            QVERIFY(QDir().mkpath(Inner) && OrdinaryUser::Give(Inner));
        }
        const QString Asked = QDir::cleanPath(At.filePath(path));
        const bool Existed = QFileInfo::exists(Asked);
        const std::optional<QByteArray> Output = OrdinaryUser::Run([&] { return MakePrivateFolder(Asked).toUtf8(); });
        QVERIFY(Output);
        QCOMPARE(QString::fromUtf8(*Output), QString(said).replace(QStringLiteral("%1"), Root.path()));
        // nothing is made where it is refused
        QCOMPARE(QFileInfo::exists(Asked), Existed || said.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "tst_privatefolder.moc"
