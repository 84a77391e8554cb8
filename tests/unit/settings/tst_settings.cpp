// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The typed settings: how each kind of key reads what the file holds, that writing one key leaves the rest of
// the file as it was, and that the user guide's table of the settings file lists exactly the keys the program
// knows, each read from the file the guide says.

#include "testfiles.h"

#include "settings/settings.h"
#include "window/applications.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <tuple>

class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir Folder;
    QString Ini() const { return Folder.filePath(QStringLiteral("pv.ini")); }

private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<int>("zoom");
        // Stored gives an optional, which keeps a missing or unusable number apart from any real
        // position.
        QTest::addColumn<bool>("topStored");
        QTest::addColumn<bool>("background");
        // clang-format off
        QTest::newRow("missing") << QByteArray("") << false << 100 << false << false;
        QTest::newRow("plain") << QByteArray("[Placement]\nMaximized=1\nTop=-40\n[Zoom]\nMail=150\n[Behaviour]\nBackground=1\n") << true << 150 << true << true;
        QTest::newRow("any other integer is true") << QByteArray("[Placement]\nMaximized=7\n") << true << 100 << false << false;
        QTest::newRow("not numbers") << QByteArray("[Placement]\nMaximized=yes\nTop=up\n[Zoom]\nMail=big\n[Behaviour]\nBackground=yes\n") << false << 100 << false << false;
        // 1000 is refused and gives the default 100; it is not cut to the nearest limit.
        QTest::newRow("zoom past its range") << QByteArray("[Zoom]\nMail=1000\n") << false << 100 << false << false;
        QTest::newRow("extreme placement") << QByteArray("[Placement]\nTop=-2147483648\n") << false << 100 << true << false;
        // One past INT_MAX counts as not stored, whereas INT_MIN in the row above is still a
        // position.
        QTest::newRow("placement past 32 bits") << QByteArray("[Placement]\nTop=2147483648\n") << false << 100 << false << false;
        // clang-format on
    }
    void reads()
    {
        QFETCH(QByteArray, file);
        QVERIFY(WriteFile(Ini(), file));
        const TSettingsFile Settings(Ini());
        QTEST(Settings.Read(Settings::Maximized), "maximized");
        QTEST(Settings.Read(Settings::Zoom("Mail")), "zoom");
        QTEST(Settings.Stored(Settings::Top).has_value(), "topStored");
        QTEST(Settings.Read(Settings::Background), "background");
        // No row stores a zoom for Calendar, so Mail's value must not show up here.
        QCOMPARE(Settings.Read(Settings::Zoom("Calendar")), 100);
    }

    void writingKeepsTheRest()
    {
        const QByteArray Before =
            "; the user's note\r\n[Appearance]\r\nColorScheme=dark\r\n[Behaviour]\r\nBackground=0\r\n";
        QVERIFY(WriteFile(Ini(), Before));
        TSettingsFile Settings(Ini());
        // This key exists and changes on its line; the Zoom section does not, so it is added at
        // the end after a blank line, with the file's CR LF.
        Settings.Write(Settings::Background, true);
        Settings.Write(Settings::Zoom("Tasks"), 125);
        Settings.Save();
        QCOMPARE(ReadFile(Ini()),
                 QByteArray("; the user's note\r\n[Appearance]\r\nColorScheme=dark\r\n[Behaviour]\r\n"
                            "Background=1\r\n\r\n[Zoom]\r\nTasks=125\r\n"));
        const TSettingsFile Again(Ini());
        // The file holds the word "dark", which reads as the number 2.
        QCOMPARE(Again.Read(Settings::ColorScheme), 2);
        QCOMPARE(Again.Read(Settings::Zoom("Tasks")), 125);
    }

    void theGuideListsEveryKey()
    {
        QFile Guide(QStringLiteral(POSTVANE_USER_GUIDE));
        QVERIFY(Guide.open(QIODevice::ReadOnly));
        const QString Text = QString::fromUtf8(Guide.readAll());
        const qsizetype Start = Text.indexOf(QStringLiteral("\n## The settings file"));
        QVERIFY(Start >= 0);
        // The search for the next heading starts one character later, or it would find this
        // section's own heading again.
        const QString Section = Text.mid(Start, Text.indexOf(QStringLiteral("\n## "), Start + 1) - Start);
        // | `[Section]` | `Key`, `Key` | what it holds | which file |
        static const QRegularExpression Row(QStringLiteral("^\\| `\\[(\\w+)\\]` \\| (.*?) \\| .* \\| (.*?) \\|$"),
                                            QRegularExpression::MultilineOption);
        // A row may name several keys: `Left`, `Top` gives two entries with the same section and
        // file.
        static const QRegularExpression Key(QStringLiteral("`(\\w+)`"));
        std::set<std::tuple<QString, QString, bool>> Documented;
        for (auto Match = Row.globalMatch(Section); Match.hasNext();) {
            const QRegularExpressionMatch Each = Match.next();
            // This wording in the guide's last column marks a key of window scope; rephrasing it
            // there makes the comparison fail.
            const bool WindowsOwn = Each.captured(3).contains(QStringLiteral("each window's own"));
            for (auto Keys = Key.globalMatch(Each.captured(2)); Keys.hasNext();)
                Documented.emplace(Each.captured(1), Keys.next().captured(1), WindowsOwn);
        }
        // The zoom keys come from the list of applications, so a new application needs its key in
        // the guide.
        QStringList ZoomKeys;
        for (const TServiceApp &App : ServiceApps())
            ZoomKeys << QLatin1String(App.SettingsKey);
        std::set<std::tuple<QString, QString, bool>> Known;
        for (const Settings::TKnownKey &Each : Settings::All(ZoomKeys))
            Known.emplace(Each.Section, Each.Name, Each.Scope == TSettingScope::Window);
        // Equality works both ways: a key missing from the guide fails, and so does one the
        // program does not know or one listed under the wrong file.
        QCOMPARE(Documented, Known);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
