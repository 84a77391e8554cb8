// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop entry's actions, shown on the launcher's menu: each one is named in every language of the
// program, and runs a command line the program takes for what the action says; desktop-file-validate finds
// nothing wrong with the entry.

#include "app/commandline.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <map>

// Checks the desktop entry file itself, first with the outside validator and then action by
// action. For each action, ReadEntry parses the file afresh into groups, the action's group is
// looked up for its names, and its Exec line goes through ReadCommandLine, the program's own
// parser. A renamed option therefore fails here as well, before a menu item stops working.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

    // The entry's groups: each group's keys and values, by the group's name.
    using TGroups = std::map<QString, std::map<QString, QString>>;

    static TGroups ReadEntry()
    {
        TGroups Groups;
        QFile Entry(QStringLiteral(POSTVANE_DESKTOP_ENTRY));
        // A file that cannot be opened gives no groups, and the caller then fails at the list of
        // actions.
        if (!Entry.open(QIODevice::ReadOnly))
            return Groups;
        QString Group;
        for (const QString &Line : QString::fromUtf8(Entry.readAll()).split(QLatin1Char('\n'))) {
            // "[Desktop Action quit]" has 21 characters; dropping the brackets leaves the 19 of
            // the name. Other lines are split at their first "=", so a value may hold more of
            // them.
            if (Line.startsWith(QLatin1Char('[')) && Line.endsWith(QLatin1Char(']')))
                Group = Line.mid(1, Line.size() - 2);
            else if (!Line.startsWith(QLatin1Char('#')) && Line.contains(QLatin1Char('=')))
                Groups[Group][Line.section(QLatin1Char('='), 0, 0)] = Line.section(QLatin1Char('='), 1);
        }
        return Groups;
    }

private slots:
    void validates()
    {
        QProcess Validator;
        Validator.setProcessChannelMode(QProcess::MergedChannels);
        Validator.start(QStringLiteral("desktop-file-validate"), {QStringLiteral(POSTVANE_DESKTOP_ENTRY)});
        QVERIFY(Validator.waitForFinished(20000));
        const QString Said = QString::fromUtf8(Validator.readAll());
        // Warnings count too: any output fails the test, even with exit code 0.
        QVERIFY2(Validator.exitStatus() == QProcess::NormalExit && Validator.exitCode() == 0 && Said.isEmpty(),
                 qPrintable(Said));
    }

    void actions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<bool>("quit");
        // clang-format off
        QTest::newRow("compose") << "compose" << "Compose a message" << "mailto:" << false << false;
        QTest::newRow("preferences") << "preferences" << "Preferences" << "" << true << false;
        QTest::newRow("quit") << "quit" << "Quit" << "" << false << true;
        // clang-format on
    }

    void actions()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, mailto);
        QFETCH(bool, preferences);
        QFETCH(bool, quit);
        TGroups Groups = ReadEntry();
        QVERIFY(Groups[QStringLiteral("Desktop Entry")][QStringLiteral("Actions")]
                    .split(QLatin1Char(';'))
                    .contains(action));
        // A missing group is created empty here, so it shows as a wrong name below.
        auto &Group = Groups[QStringLiteral("Desktop Action ") + action];
        QCOMPARE(Group[QStringLiteral("Name")], name);
        for (const char *Language : {"es", "ca"}) {
            const QString Translated = Group[QStringLiteral("Name[%1]").arg(QLatin1String(Language))];
            // A name equal to the English one counts as untranslated.
            QVERIFY2(!Translated.isEmpty() && Translated != name, Language);
        }
        // Split at every blank without regard to quotes, so the arguments in Exec must not need
        // quoting.
        QStringList Command = Group[QStringLiteral("Exec")].split(QLatin1Char(' '));
        // Also removes the program's name, which ReadCommandLine does not expect.
        QCOMPARE(Command.takeFirst(), QStringLiteral("postvane"));
        const TCommandLine Read = ReadCommandLine(Command);
        QCOMPARE(Read.Action, TCommandLine::TAction::Run);
        QCOMPARE(Read.Mailto, mailto);
        QCOMPARE(Read.Preferences, preferences);
        QCOMPARE(Read.Quit, quit);
        QVERIFY(Read.Account.isEmpty() && !Read.Background);
    }
};

QTEST_APPLESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
