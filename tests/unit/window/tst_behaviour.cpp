// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Life outside the window on fake panes: the three switches of the tray's menu and how the settings file
// keeps them, what closing the window does, Ctrl+Q, and the autostart entry.

#include "confighome.h"
#include "testfiles.h"
#include "windowfixture.h"

#include "desktop/autostart.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "window/behaviour.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QSystemTrayIcon>

// Runs the main window on fake panes with a settings file of its own for each test, and checks
// what the tray menu's switches do and what they leave on disk. init() makes a fresh configuration
// folder; a test then writes the settings file if it needs one, and only after that calls
// W.Build(), since the window reads its switches from the file. From there the tests trigger menu
// items by object name and compare the menu, the tool tip and the files. The rule for closing and
// the quoting of the autostart command are also tested directly, without a window.
Q_DECLARE_METATYPE(TCloseOutcome)

class TestBehaviour : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    TConfigHome ConfigHome;
    QString Ini;
    QString Entry;

    // Looked up through W.Form on every call, so a test that builds the window twice keeps no
    // pointer from the first one. W.Build() has to come before it.
    QSystemTrayIcon *Tray() const { return W.Form->findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon")); }
    QMenu *TrayMenu() const { return Tray()->contextMenu(); }
    QAction *Item(const char *Name) const { return TrayMenu()->findChild<QAction *>(QLatin1String(Name)); }

    // The menu's entries as the user sees them: visible ones, "-" for a separator, "[x]" before a checked item.
    QStringList MenuShown() const
    {
        QStringList Shown;
        for (const QAction *Action : TrayMenu()->actions())
            if (Action->isVisible())
                Shown << (Action->isSeparator()
                              ? QStringLiteral("-")
                              : (Action->isChecked() ? QStringLiteral("[x] ") : QString()) + Action->text());
        return Shown;
    }

    // What desktop-file-validate says of File; empty when it finds nothing wrong.
    static QString Validate(const QString &File)
    {
        QProcess Validator;
        // The validator's findings may come on either channel; merged, a single readAll() gets
        // them all.
        Validator.setProcessChannelMode(QProcess::MergedChannels);
        Validator.start(QStringLiteral("desktop-file-validate"), {File});
        // False also when the program could not be started. The text returned then makes the
        // caller's isEmpty() check fail, so a missing validator is not taken for a valid file.
        if (!Validator.waitForFinished(20000))
            return QStringLiteral("desktop-file-validate did not run");
        const QString Said = QString::fromLocal8Bit(Validator.readAll()).trimmed();
        // Output alone is enough to fail: a warning with exit code 0 comes back as its text
        // followed by " (exit 0)".
        return Validator.exitStatus() == QProcess::NormalExit && Validator.exitCode() == 0 && Said.isEmpty()
            ? QString()
            : Said + QStringLiteral(" (exit %1)").arg(Validator.exitCode());
    }

private slots:
    // QtTest calls this before each data row as well as each plain test, so no settings or
    // autostart entry carry over from one row to the next.
    void init()
    {
        QVERIFY(ConfigHome.Make());
        Ini = ConfigHome.Ini();
        Entry = ConfigHome.FilePath(QStringLiteral("autostart/postvane.desktop"));
    }
    void cleanup() { W.TearDown(); }

    void switchValues_data()
    {
        QTest::addColumn<QByteArray>("line"); // the key's line in [Behaviour], with KEY for its name
        QTest::addColumn<bool>("on");
        // clang-format off
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("0") << QByteArray("KEY=0") << false;
        QTest::newRow("1") << QByteArray("KEY=1") << true;
        QTest::newRow("blanks around") << QByteArray("  KEY =  1  ") << true;
        QTest::newRow("quoted") << QByteArray("KEY=\"1\"") << true;
        QTest::newRow("name in other letter case") << QByteArray("key=1") << true;
        QTest::newRow("empty") << QByteArray("KEY=") << false;
        QTest::newRow("2") << QByteArray("KEY=2") << false;
        QTest::newRow("-1") << QByteArray("KEY=-1") << false;
        // Together with "01" this shows that the value is matched as text: both would read as the
        // number 1, yet only a plain 1, after blanks and quotes are taken off, switches on.
        QTest::newRow("+1") << QByteArray("KEY=+1") << false;
        QTest::newRow("01") << QByteArray("KEY=01") << false;
        QTest::newRow("hexadecimal") << QByteArray("KEY=0x1") << false;
        QTest::newRow("true") << QByteArray("KEY=true") << false;
        QTest::newRow("yes") << QByteArray("KEY=yes") << false;
        QTest::newRow("junk") << QByteArray("KEY=1junk") << false;
        QTest::newRow("invalid UTF-8") << QByteArray("KEY=\xff") << false;
        // clang-format on
    }

    void switchValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, on);
        for (const TSwitchSetting *Setting : {&Settings::Background, &Settings::Autostart, &Settings::DoNotDisturb}) {
            const char *Key = Setting->Name;
            QByteArray Text = "[Placement]\nMaximized=0\n[Behaviour]\n";
            // The lower-case placeholder goes first and the upper-case one second: for Background,
            // "key=1" becomes "background=1" and "KEY=1" becomes "Background=1". The copy is
            // needed because replace() changes the array in place and line serves all three
            // settings.
            if (!line.isEmpty())
                Text += QByteArray(line).replace("key", QByteArray(Key).toLower()).replace("KEY", Key) + '\n';
            QVERIFY(WriteFile(Ini, Text));
            QCOMPARE(TSettingsFile(Ini).Read(*Setting), on);
        }
        // the window's switches read the same
        QByteArray Text = "[Behaviour]\n";
        if (!line.isEmpty())
            Text += QByteArray(line).replace("KEY", "Background") + '\n' +
                QByteArray(line).replace("KEY", "DoNotDisturb") + '\n';
        QVERIFY(WriteFile(Ini, Text));
        W.Build();
        // The text above fills in only the upper-case KEY, so in this row the file holds a literal
        // "key=1", which names no switch, and there is nothing to compare.
        if (QByteArray(QTest::currentDataTag()) != "name in other letter case") {
            QCOMPARE(W.Form->Behaviour().Background(), on);
            QCOMPARE(W.Form->Behaviour().DoNotDisturb(), on);
        }
        // reading leaves the file as it was
        QCOMPARE(ReadFile(Ini), Text);
    }

    void closeOutcome_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("quitting");
        QTest::addColumn<TCloseOutcome>("outcome");
        using O = TCloseOutcome;
        QTest::newRow("switch on") << true << false << O::Hide;
        QTest::newRow("switch off") << false << false << O::End;
        QTest::newRow("quitting") << true << true << O::End;
    }

    void closeOutcome()
    {
        QFETCH(bool, background);
        QFETCH(bool, quitting);
        QFETCH(TCloseOutcome, outcome);
        QCOMPARE(CloseOutcome(background, quitting), outcome);
    }

    void menuItemsAboveQuit()
    {
        W.Build();
        QCOMPARE(MenuShown(),
                 (QStringList{"Mail", "-", "Keep running in the background", "Do not disturb", "-", "Preferences…",
                              "Quit"}));
        // only a program that offers it has the autostart item
        W.Form->Behaviour().OfferAutostart(QStringLiteral("/usr/bin/postvane"));
        QCOMPARE(MenuShown(),
                 (QStringList{"Mail", "-", "Keep running in the background", "Start with the desktop", "Do not disturb",
                              "-", "Preferences…", "Quit"}));
    }

    void switchesAreKeptAndNothingElseChanges()
    {
        const QByteArray Before = "; mine\r\n[Placement]\r\nMaximized=0\r\n[Zoom]\r\nMail=125\r\n";
        QVERIFY(WriteFile(Ini, Before));
        W.Build();
        Item("TrayBackground")->trigger();
        QVERIFY(W.Form->Behaviour().Background());
        // The old text must survive byte for byte, comment line included, and the new section
        // takes over the file's CRLF line ends after a blank line.
        QCOMPARE(ReadFile(Ini), Before + "\r\n[Behaviour]\r\nBackground=1\r\n");
        Item("TrayDoNotDisturb")->trigger();
        Item("TrayBackground")->trigger();
        // Switching off writes Background=0 in place instead of dropping the key, and the key
        // added in between stays after it.
        QCOMPARE(ReadFile(Ini), Before + "\r\n[Behaviour]\r\nBackground=0\r\nDoNotDisturb=1\r\n");
        QCOMPARE(MenuShown(),
                 (QStringList{"Mail", "-", "Keep running in the background", "[x] Do not disturb", "-", "Preferences…",
                              "Quit"}));

        // the next start reads them back
        W.Build();
        QVERIFY(!W.Form->Behaviour().Background());
        QVERIFY(W.Form->Behaviour().DoNotDisturb());
        QVERIFY(Item("TrayDoNotDisturb")->isChecked());
    }

    void aSettingsFileThatCannotBeWrittenKeepsTheSwitchForTheRun()
    {
        QVERIFY(WriteFile(Ini, "[Placement]\nMaximized=0\n"));
        QVERIFY(QFile::setPermissions(Ini, QFile::ReadOwner));
        W.Build();
        Item("TrayBackground")->trigger();
        // The failed write does not undo the switch. Autostart differs: there the entry file is
        // what counts, and a failed write leaves the switch off.
        QVERIFY(W.Form->Behaviour().Background());
        QVERIFY(Item("TrayBackground")->isChecked());
        QCOMPARE(ReadFile(Ini), QByteArray("[Placement]\nMaximized=0\n"));
    }

    void toolTipTellsOfDoNotDisturb()
    {
        W.Build();
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane"));
        Item("TrayDoNotDisturb")->trigger();
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - do not disturb"));
        // The unread count is taken from the mail page's title, so the fake pane only has to
        // report a new one: "Inbox (3) - Mail" gives 3.
        W.Mail()->TitleChange(QStringLiteral("Inbox (3) - Mail"));
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 3 unread - do not disturb"));
        Item("TrayDoNotDisturb")->trigger();
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 3 unread"));
    }

    void withoutATrayClosingHides()
    {
        // the offscreen platform has no tray: the switch keeps the program running all the same
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        QVERIFY(WriteFile(Ini, "[Behaviour]\nBackground=1\n"));
        W.Build();
        W.Show();
        QSignalSpy Closed(W.Form.get(), &TForm1::windowClosed);
        // the close is refused: the window is hidden, its placement saved as closing saves it
        QVERIFY(!W.Form->close());
        QVERIFY(W.Form->isHidden());
        QCOMPARE(Closed.size(), 0);
        QVERIFY(ReadFile(Ini).contains("[Placement]\nMaximized=0\nTop="));
        // the switch off, closing ends as before
        W.Form->Behaviour().SetBackground(false);
        W.Form->show();
        QVERIFY(W.Form->close());
        QCOMPARE(Closed.size(), 1);
    }

    void ctrlQAndQuitSaveThePlacement()
    {
        QVERIFY(WriteFile(Ini, "[Behaviour]\nBackground=1\n"));
        W.Build();
        W.Show();
        QTest::keyClick(W.Form.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(W.Form->isHidden());
        QVERIFY(ReadFile(Ini).startsWith("[Behaviour]\nBackground=1\n\n[Placement]\nMaximized=0\nTop="));

        // a window hidden already has its placement saved as well
        W.Build();
        W.Show();
        W.Form->hide();
        // Written again after the window is hidden, which wipes out a placement saved until then;
        // the one found below must come from Quit.
        QVERIFY(WriteFile(Ini, "[Behaviour]\nBackground=1\n"));
        Item("TrayQuit")->trigger();
        QVERIFY(ReadFile(Ini).startsWith("[Behaviour]\nBackground=1\n\n[Placement]\nMaximized=0\nTop="));
    }

    void execArgument_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument");
        // clang-format off
        QTest::newRow("plain") << "/usr/bin/postvane" << "/usr/bin/postvane";
        QTest::newRow("blank") << "/opt/my apps/postvane" << "\"/opt/my apps/postvane\"";
        // Two rounds of escaping apply: quoting turns $ into \$, and the rules for strings in a
        // desktop entry then double that backslash, giving \\$. By the same steps the single
        // backslash of the next row becomes four.
        QTest::newRow("dollar and quote") << "/opt/a$b\"c/postvane" << "\"/opt/a\\\\$b\\\\\"c/postvane\"";
        QTest::newRow("backslash") << "/opt/a\\b/postvane" << "\"/opt/a\\\\\\\\b/postvane\"";
        // A per cent sign starts a field code in Exec and is doubled to stand for itself. It does
        // not call for quotes, whereas the apostrophe in the next row does, though without a
        // backslash.
        QTest::newRow("per cent") << "/opt/100%/postvane" << "/opt/100%%/postvane";
        QTest::newRow("apostrophe") << "/opt/it's/postvane" << "\"/opt/it's/postvane\"";
        // clang-format on
    }

    void execArgument()
    {
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QCOMPARE(Autostart::ExecArgument(program), argument);
    }

    void autostartEntryFromTheMenu()
    {
        QVERIFY(!QFileInfo::exists(QFileInfo(Entry).path())); // the folder is made as needed
        W.Build();
        W.Form->Behaviour().OfferAutostart(QStringLiteral("/opt/my apps/postvane"));
        Item("TrayAutostart")->trigger();
        QVERIFY(W.Form->Behaviour().Autostart());
        QCOMPARE(Autostart::EntryPath(), Entry);
        const QString Text = QString::fromUtf8(ReadFile(Entry));
        QVERIFY2(Text.startsWith(QStringLiteral("[Desktop Entry]\n")), qPrintable(Text));
        // The line breaks at both ends make this match a whole line. --background stands outside
        // the quotes, so it is an argument of its own and not part of the path.
        QVERIFY2(Text.contains(QStringLiteral("\nExec=\"/opt/my apps/postvane\" --background\n")), qPrintable(Text));
        QVERIFY2(Text.contains(QStringLiteral("\nType=Application\n")), qPrintable(Text));
        const QString Said = Validate(Entry);
        QVERIFY2(Said.isEmpty(), qPrintable(Said));
        QVERIFY(ReadFile(Ini).contains("[Behaviour]\nAutostart=1\n"));

        // removed by hand: the menu reads it off as it opens
        QVERIFY(QFile::remove(Entry));
        // The menu is not opened here, so its signal is sent by hand; that is the moment at which
        // the item is set again from the entry file.
        emit TrayMenu()->aboutToShow();
        QVERIFY(!Item("TrayAutostart")->isChecked());
        Item("TrayAutostart")->trigger();
        QVERIFY(QFileInfo::exists(Entry));
        Item("TrayAutostart")->trigger();
        QVERIFY(!QFileInfo::exists(Entry));
        QVERIFY(!Item("TrayAutostart")->isChecked());
        QVERIFY(ReadFile(Ini).contains("[Behaviour]\nAutostart=0\n"));
    }

    void autostartEntryThatCannotBeWritten()
    {
        // a file where the folder should be
        QVERIFY(WriteFile(ConfigHome.FilePath(QStringLiteral("autostart")), "not a folder"));
        W.Build();
        W.Form->Behaviour().OfferAutostart(QStringLiteral("/usr/bin/postvane"));
        // Has to come before the call that warns. QtTest also fails the test if the announced
        // message does not arrive, so this checks that the failure is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot change the autostart entry")));
        QVERIFY(!W.Form->Behaviour().SetAutostart(true));
        QVERIFY(!Item("TrayAutostart")->isChecked());
        QVERIFY(!W.Form->Behaviour().Autostart());
        // a line break in the path would add keys of its own
        QVERIFY(!Autostart::Write(QStringLiteral("/opt/x\nExec=/bin/evil")).isEmpty());
    }
};

QTEST_MAIN(TestBehaviour)
#include "tst_behaviour.moc"
