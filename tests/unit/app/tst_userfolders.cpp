// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed program's start in the user's folders: where it runs, what it makes, and what it says
// when it has no folder for its data.

#include "app/translations.h"
#include "app/userfolders.h"

#include "environment.h"
#include "ordinaryuser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestUserFolders : public QObject
{
    Q_OBJECT

    QString FStartFolder;
    const TKeptEnvironment FKept{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

    static void Set(const char *Name, const QString &Value) { SetEnvironmentVariable(Name, Value); }

private slots:
    void initTestCase() { FStartFolder = QDir::currentPath(); }
    void cleanup()
    {
        QDir::setCurrent(FStartFolder);
        FKept.Restore();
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

    // Another user got at the folders first; the user (an ordinary one) starts the program.
    void anotherUsersFoldersAreRefused_data()
    {
        QTest::addColumn<QString>("planted"); // what another user made, below the user's fresh folder
        QTest::addColumn<QString>("check");   // "data": the installed program's start; "cache": the cache folder
        QTest::addColumn<QString>("said");    // after "cannot be used: "; %1: the fresh folder
        const QString Data = QStringLiteral("%1/data/TORVEN Postvane");
        // One row per line, as written (the formatter would break between adjacent literals).
        // clang-format off
        QTest::newRow("data folder: a link to another user's open folder")
            << "data link" << "data" << Data + " is a symbolic link";
        QTest::newRow("data folder: the user's, open to all, another user's cache in it")
            << "data cache" << "data" << Data + " holds " + Data + "/cache, which belongs to another user";
        QTest::newRow("cache folder: a link") << "cache link" << "cache" << "%1/cache is a symbolic link";
        QTest::newRow("cache folder: another user's") << "cache" << "cache" << "%1/cache belongs to another user";
        QTest::newRow("cache folder: the user's, open to all, another user's cookie store in it")
            << "cache Cookies" << "cache" << "%1/cache holds %1/cache/Cookies, which belongs to another user";
        // clang-format on
    }

    void anotherUsersFoldersAreRefused()
    {
        QFETCH(QString, planted);
        QFETCH(QString, check);
        QFETCH(QString, said);
        if (!OrdinaryUser::TestIsSuperuser())
            QSKIP("planting another user's folder takes the superuser");
        constexpr uid_t Other = 4242;
        QTemporaryDir Root;
        const QDir At(Root.path());
        const auto Open = [](const QString &Path, uid_t Uid) {
            const QByteArray Name = QFile::encodeName(Path);
            return (QFileInfo(Path).isDir() || QDir().mkdir(Path)) && ::chmod(Name.constData(), 0777) == 0 &&
                ::lchown(Name.constData(), Uid, Uid) == 0;
        };
        QVERIFY(OrdinaryUser::Give(Root.path()));
        QVERIFY(Open(At.filePath(QStringLiteral("data")), OrdinaryUser::Uid()));
        QVERIFY(Open(At.filePath(QStringLiteral("shared")), Other));
        QVERIFY(Open(At.filePath(QStringLiteral("shared/cache")), Other));
        QFile Planted(At.filePath(QStringLiteral("shared/cache/Cookies")));
        QVERIFY(Planted.open(QIODevice::WriteOnly));
        Planted.close();
        const QString Name = planted.section(QLatin1Char(' '), 0, 0) == QLatin1String("data")
            ? At.filePath(QStringLiteral("data/TORVEN Postvane"))
            : At.filePath(QStringLiteral("cache"));
        const QString What = planted.section(QLatin1Char(' '), 1);
        if (What == QLatin1String("link")) {
            QVERIFY(QFile::link(At.filePath(QStringLiteral("shared")), Name));
            QVERIFY(::lchown(QFile::encodeName(Name).constData(), Other, Other) == 0);
        } else {
            QVERIFY(Open(Name, What.isEmpty() ? Other : OrdinaryUser::Uid()));
            if (What == QLatin1String("cache"))
                QVERIFY(Open(Name + QStringLiteral("/cache"), Other));
            if (What == QLatin1String("Cookies"))
                QVERIFY(QFile::copy(Planted.fileName(), Name + QStringLiteral("/Cookies")) &&
                        ::lchown(QFile::encodeName(Name + QStringLiteral("/Cookies")).constData(), Other, Other) == 0);
        }
        Set("HOME", Root.path());
        Set("XDG_DATA_HOME", At.filePath(QStringLiteral("data")));
        Set("XDG_CONFIG_HOME", At.filePath(QStringLiteral("config")));
        QVERIFY(QDir::setCurrent(Root.path()));

        const std::optional<QByteArray> Output = OrdinaryUser::Run([&] {
            const QString Said = check == QLatin1String("data")
                ? EnterUserFolders()
                : CheckCacheFolder(At.filePath(QStringLiteral("cache")));
            return (Said + QLatin1Char('\n') + QDir::currentPath()).toUtf8();
        });
        QVERIFY(Output);
        QCOMPARE(QString::fromUtf8(*Output).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("The folder for the program's data cannot be used: ") +
                     QString(said).replace(QStringLiteral("%1"), Root.path()) + QLatin1Char('.'));
        // the program stays where it was, and nothing of the user's went into the planted folders
        QCOMPARE(QString::fromUtf8(*Output).section(QLatin1Char('\n'), 1), Root.path());
        QCOMPARE(QDir(At.filePath(QStringLiteral("shared/cache"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Cookies"});
        QCOMPARE(QFileInfo(Planted.fileName()).size(), 0);
        QVERIFY(!QFileInfo::exists(At.filePath(QStringLiteral("config/TORVEN Postvane"))));
    }

    void theUsersOwnOpenFolderIsMadePrivate()
    {
        QTemporaryDir Root;
        const QString Folder = Root.filePath(QStringLiteral("data/TORVEN Postvane"));
        QVERIFY(QDir().mkpath(Folder));
        QVERIFY(QFile::setPermissions(Folder, QFile::Permissions(0x7777)));
        Set("XDG_DATA_HOME", Root.filePath(QStringLiteral("data")));
        Set("XDG_CONFIG_HOME", Root.filePath(QStringLiteral("config")));
        QCOMPARE(EnterUserFolders(), QString());
        QCOMPARE(QDir::currentPath(), Folder);
        QCOMPARE(QFileInfo(Folder).permissions() & 0x0077, QFile::Permissions());
        QCOMPARE(CheckCacheFolder(Folder + QStringLiteral("/cache")), QString());
    }

    // A named account's folders under the working folder: made readable by the user only, or refused when
    // another user (as the superuser lets the test play one) got at them first.
    void accountFolders_data()
    {
        QTest::addColumn<QString>("planted"); // what is there before: path below the working folder and kind
        QTest::addColumn<QString>("said");    // what the user is told, %1 the working folder; empty: all made
        // clang-format off
        QTest::newRow("nothing yet") << "" << "";
        QTest::newRow("the user's own open folders") << "accounts/work mine-open" << "";
        QTest::newRow("accounts: a link") << "accounts link" << "%1/accounts is a symbolic link";
        QTest::newRow("accounts: another user's") << "accounts other" << "%1/accounts belongs to another user";
        QTest::newRow("the account's folder: another user's") << "accounts/work other" << "%1/accounts holds %1/accounts/work, which belongs to another user";
        QTest::newRow("its cache: another user's") << "accounts/work/cache other" << "%1/accounts/work holds %1/accounts/work/cache, which belongs to another user";
        // clang-format on
    }

    void accountFolders()
    {
        QFETCH(QString, planted);
        QFETCH(QString, said);
        const bool Foreign = !said.isEmpty();
        if (Foreign && !OrdinaryUser::TestIsSuperuser())
            QSKIP("planting another user's folder takes the superuser");
        constexpr uid_t Other = 4242;
        QTemporaryDir Root;
        const QDir At(Root.path());
        QVERIFY(OrdinaryUser::Give(Root.path()));
        const QString Path = planted.section(QLatin1Char(' '), 0, 0);
        const QString Kind = planted.section(QLatin1Char(' '), 1);
        if (!Path.isEmpty()) {
            QVERIFY(At.mkpath(Path));
            for (QString Each = Path; !Each.isEmpty() && Each != QLatin1String("."); Each = QFileInfo(Each).path()) {
                const QByteArray Name = QFile::encodeName(At.filePath(Each));
                QVERIFY(::chmod(Name.constData(), 0777) == 0);
                QVERIFY(Each == Path && Kind == QLatin1String("other") ? ::lchown(Name.constData(), Other, Other) == 0
                                                                       : OrdinaryUser::Give(At.filePath(Each)));
            }
            if (Kind == QLatin1String("link")) {
                QVERIFY(At.rmdir(Path) && At.mkdir(QStringLiteral("elsewhere")));
                QVERIFY(QFile::link(At.filePath(QStringLiteral("elsewhere")), At.filePath(Path)));
            }
        }
        QVERIFY(QDir::setCurrent(Root.path()));
        const std::optional<QByteArray> Output =
            OrdinaryUser::Run([] { return PrepareAccountFolders(TAccount{QStringLiteral("work")}).toUtf8(); });
        QVERIFY(Output);
        const QString Said = QString::fromUtf8(*Output);
        if (Foreign) {
            QCOMPARE(Said,
                     QStringLiteral("The folder of the account work cannot be used: ") +
                         QString(said).replace(QStringLiteral("%1"), Root.path()) + QLatin1Char('.'));
            return;
        }
        QCOMPARE(Said, QString());
        for (const QString &Folder : {QStringLiteral("accounts"), QStringLiteral("accounts/work")}) {
            QVERIFY(QFileInfo(At.filePath(Folder)).isDir());
            QCOMPARE(QFileInfo(At.filePath(Folder)).permissions() & 0x0077, QFile::Permissions());
        }
        // the cache folder itself is the engine's to make, private as the default account's
        QVERIFY(!QFileInfo::exists(At.filePath(QStringLiteral("accounts/work/cache"))));
    }

    // What the user is told when a folder is refused, in the user's language, the reason too.
    void refusalsInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("check"); // "data": no folder for the data at all; "cache": one in an open folder
        QTest::addColumn<QString>("said");  // %1: a fresh folder of the user's
        // clang-format off
        QTest::newRow("Spanish, no data folder") << "es_ES.UTF-8" << "data" << "No se puede usar la carpeta de los datos del programa: ni XDG_DATA_HOME ni HOME indican ninguna carpeta.";
        QTest::newRow("Catalan, no data folder") << "ca_ES.UTF-8" << "data" << "No es pot fer servir la carpeta de les dades del programa: ni XDG_DATA_HOME ni HOME indiquen cap carpeta.";
        QTest::newRow("Spanish, open parent") << "es_ES.UTF-8" << "cache" << "No se puede usar la carpeta de los datos del programa: %1/open/cache está en %1/open, que otros usuarios pueden cambiar.";
        QTest::newRow("Catalan, open parent") << "ca_ES.UTF-8" << "cache" << "No es pot fer servir la carpeta de les dades del programa: %1/open/cache és a %1/open, que altres usuaris poden canviar.";
        QTest::newRow("English, open parent") << "en_GB.UTF-8" << "cache" << "The folder for the program's data cannot be used: %1/open/cache is in %1/open, which other users may change.";
        // clang-format on
    }

    void refusalsInTheUsersLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, check);
        QFETCH(QString, said);
        QTemporaryDir Root;
        const QString Open = Root.filePath(QStringLiteral("open"));
        QVERIFY(QDir().mkdir(Open) && ::chmod(QFile::encodeName(Open).constData(), 0777) == 0);
        QVERIFY(OrdinaryUser::Give(Root.path()) && OrdinaryUser::Give(Open));
        for (const char *Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            qunsetenv(Name);
        const QByteArray Lang = qgetenv("LANG");
        Set("LANG", lang);
        const std::optional<QByteArray> Output = OrdinaryUser::Run([&] {
            InstallTranslations(*QCoreApplication::instance());
            if (check == QLatin1String("data")) {
                Set("HOME", QString());
                Set("XDG_DATA_HOME", QString());
                return EnterUserFolders().toUtf8();
            }
            return CheckCacheFolder(Open + QStringLiteral("/cache")).toUtf8();
        });
        Set("LANG", Lang.isNull() ? QString() : QFile::decodeName(Lang));
        QVERIFY(Output);
        QCOMPARE(QString::fromUtf8(*Output), QString(said).replace(QStringLiteral("%1"), Root.path()));
    }
};

QTEST_GUILESS_MAIN(TestUserFolders)
#include "tst_userfolders.moc"
