// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows of several accounts in one program, on fake panes: each window's own settings file and
// caption, the one tray (its menu, its sum, its tool tip), and what closing one window does.

#include "confighome.h"
#include "fakechromium.h"
#include "windowchild.h"

#include "config/serviceaddresses.h"
#include "engine/browserengine.h"
#include "settings/inifile.h"
#include "widgets/preferencesdialog.h"
#include "window/accountwindows.h"
#include "window/behaviour.h"
#include "window/form1.h"
#include "window/tray.h"

#include <QAction>
#include <QCheckBox>
#include <QDBusConnection>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

class TestAccounts : public QObject
{
    Q_OBJECT

    TConfigHome ConfigHome;
    QString Folder; // the settings folder
    std::unique_ptr<TAccountWindows> Windows;
    QStringList Made;                         // the accounts whose engine was made, in order
    std::map<QString, TFakeEngine *> Engines; // by account name
    QStringList Failing;                      // accounts whose engine cannot be made

    void Build()
    {
        Windows = std::make_unique<TAccountWindows>(
            [this](const TAccount &Account) -> std::unique_ptr<IBrowserEngine> {
                if (Failing.contains(Account.Name))
                    throw EEngineError("the folder of the account cannot be used");
                auto Engine = std::make_unique<TFakeEngine>();
                Engine->SetCachePath(Account.CacheFolder());
                Made << Account.Name;
                Engines[Account.Name] = Engine.get();
                return Engine;
            },
            QDBusConnection::sessionBus());
    }

    TForm1 &Open(const QString &Account, bool Background = false)
    {
        return Windows->Show(TAccount{Account}, Background);
    }
    static TFakeChromium *Pane(const TForm1 &Window, int Number)
    {
        return WindowChild<TFakeChromium>(&Window, QStringLiteral("crm%1").arg(Number));
    }
    static void SignIn(const TForm1 &Window) { Pane(Window, 2)->Arrive(ServiceAddress::Feed()); }

    QSystemTrayIcon *Tray() const { return Windows->findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon")); }
    // The tray menu's entries as the user sees them: visible ones, "-" for a separator, "[x]" before a
    // checked one; the switches and Quit left out.
    QStringList MenuShown() const
    {
        QStringList Shown;
        for (const QAction *Action : Tray()->contextMenu()->actions()) {
            if (!Action->isVisible())
                continue;
            if (Action->objectName() == QLatin1String("TrayBackground"))
                break;
            Shown << (Action->isSeparator()
                          ? QStringLiteral("-")
                          : (Action->isChecked() ? QStringLiteral("[x] ") : QString()) + Action->text());
        }
        while (!Shown.isEmpty() && Shown.last() == QLatin1String("-"))
            Shown.removeLast();
        return Shown;
    }
    QAction *Entry(const QString &Name) const { return Tray()->contextMenu()->findChild<QAction *>(Name); }

private slots:
    void init()
    {
        QVERIFY(ConfigHome.Make());
        Folder = ConfigHome.Folder();
        Made.clear();
        Engines.clear();
        Failing.clear();
        Build();
    }
    void cleanup() { Windows.reset(); }

    // Each account's window has its own engine profile, settings file and caption; the default one keeps
    // today's.
    void eachAccountHasItsOwnProfileAndSettings()
    {
        {
            TIniFile Work(Folder + QStringLiteral("/pv-work.ini"));
            Work.WriteInteger(QStringLiteral("Zoom"), QStringLiteral("Mail"), 150);
            Work.UpdateFile();
        }
        {
            TIniFile Program(Folder + QStringLiteral("/pv.ini"));
            Program.WriteInteger(QStringLiteral("Memory"), QStringLiteral("RestHiddenAfter"), 3);
            Program.UpdateFile();
        }
        TForm1 &Default = Open(QString());
        TForm1 &Work = Open(QStringLiteral("work"));
        QCOMPARE(Made, (QStringList{QString(), QStringLiteral("work")}));
        // the program-wide sections are read from the default account's file by every window
        QCOMPARE(Work.ProgramSettingsFile(), Folder + QStringLiteral("/pv.ini"));
        QCOMPARE(Pane(Work, 3)->Rest->second, std::chrono::milliseconds(std::chrono::minutes(3)));
        QCOMPARE(Engines[QString()]->CachePath, QStringLiteral("cache"));
        QCOMPARE(Engines[QStringLiteral("work")]->CachePath, QStringLiteral("accounts/work/cache"));
        QCOMPARE(Default.SettingsFile(), Folder + QStringLiteral("/pv.ini"));
        QCOMPARE(Work.SettingsFile(), Folder + QStringLiteral("/pv-work.ini"));
        // each window reads its own file
        QCOMPARE(Pane(Work, 1)->Zoom, 1.5);
        QCOMPARE(Pane(Default, 1)->Zoom, 1.0);

        Pane(Default, 1)->TitleChange(QStringLiteral("Inbox (2) - Mail"));
        Pane(Work, 1)->TitleChange(QStringLiteral("Inbox (5) - Mail"));
        QCOMPARE(Default.windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox (2) - Mail"));
        QCOMPARE(Work.windowTitle(), QStringLiteral("TORVEN POSTVANE - Inbox (5) - Mail [work]"));

        // a start for an open account's window makes nothing new
        QCOMPARE(&Open(QStringLiteral("work")), &Work);
        QCOMPARE(Made.size(), 2);
        QCOMPARE(Windows->Count(), 2);

        // closing writes each placement into its own file only
        Work.move(123, 45);
        QVERIFY(Work.close());
        const auto Left = [](const QString &File) {
            return TIniFile(File).ReadString(QStringLiteral("Placement"), QStringLiteral("Left"), QStringLiteral("-"));
        };
        QCOMPARE(Left(Folder + QStringLiteral("/pv-work.ini")), QString::number(Work.frameGeometry().left()));
        QCOMPARE(Left(Folder + QStringLiteral("/pv.ini")), QStringLiteral("-"));
    }

    // One tray for every window: the accounts' entries (only while there are several), default first then
    // by name; the badge the sum of the counts known; the tool tip each account's.
    void oneTrayForAllWindows()
    {
        TForm1 &Default = Open(QString());
        QCOMPARE(MenuShown(), (QStringList{QStringLiteral("Mail")}));
        Pane(Default, 1)->TitleChange(QStringLiteral("Inbox (2) - Mail"));
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 2 unread"));

        TForm1 &Zeta = Open(QStringLiteral("zeta"));
        TForm1 &Work = Open(QStringLiteral("Work_2"));
        SignIn(Work);
        QCOMPARE(MenuShown().mid(0, 4),
                 (QStringList{QStringLiteral("Default account"), QStringLiteral("Work_2"), QStringLiteral("zeta"),
                              QStringLiteral("-")}));
        // the unknown count of a window adds nothing; the known ones add up
        Pane(Work, 1)->TitleChange(QStringLiteral("Inbox (5) - Mail"));
        QCOMPARE(Windows->Tray().Count(), std::optional<int>(7));
        QCOMPARE(Tray()->toolTip(),
                 QStringLiteral("TORVEN Postvane - 7 unread\nDefault account: 2 unread\n"
                                "Work_2: 5 unread\nzeta"));
        Pane(Zeta, 1)->TitleChange(QStringLiteral("Inbox - Mail"));
        QCOMPARE(Windows->Tray().Count(), std::optional<int>(7));
        QVERIFY(Tray()->toolTip().endsWith(QStringLiteral("\nzeta: 0 unread")));

        // the application entries act on the window the user was in last, and follow its look
        QCOMPARE(Entry(QStringLiteral("TrayCalendar"))->isVisible(), false); // the default one's: signed out
        Work.show();
        Work.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Work));
        QCOMPARE(MenuShown().at(1), QStringLiteral("[x] Work_2"));
        QVERIFY(Entry(QStringLiteral("TrayCalendar"))->isVisible());
        Entry(QStringLiteral("TrayCalendar"))->trigger();
        QVERIFY(Pane(Work, 2)->Visible());
        QVERIFY(!Pane(Default, 2)->Visible());
        // an account's entry brings its window forward
        Zeta.showMinimized();
        Entry(QStringLiteral("TrayAccount:zeta"))->trigger();
        QVERIFY(!(Zeta.windowState() & Qt::WindowMinimized));
        QVERIFY(Zeta.isVisible());

        // a window that closes leaves the tray; with one left, the menu is as for a single account
        QVERIFY(Zeta.close());
        QVERIFY(Work.close());
        QCOMPARE(Windows->Count(), 1);
        QCOMPARE(MenuShown(), (QStringList{QStringLiteral("Mail")}));
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 2 unread"));
    }

    // A named account's window, even the only one open, is named in the tool tip; the menu lists no accounts.
    void aloneNamedAccountIsNamed()
    {
        TForm1 &Work = Open(QStringLiteral("work"));
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane\nwork"));
        Pane(Work, 1)->TitleChange(QStringLiteral("Inbox (3) - Mail"));
        QCOMPARE(Tray()->toolTip(), QStringLiteral("TORVEN Postvane - 3 unread\nwork: 3 unread"));
        QCOMPARE(MenuShown(), (QStringList{QStringLiteral("Mail")}));
    }

    // Closing one window closes it only, whatever the switches say; the program ends with the last window,
    // where the switches apply; Quit ends it from any window, saving every placement.
    void closingAWindowClosesItOnly_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("switch off") << false;
        QTest::newRow("background switch on") << true;
    }
    void closingAWindowClosesItOnly()
    {
        QFETCH(bool, background);
        Windows->Behaviour().SetBackground(background);
        TForm1 &Default = Open(QString());
        QPointer<TForm1> Work = &Open(QStringLiteral("work"));
        QSignalSpy Quits(qApp, &QCoreApplication::aboutToQuit);
        QVERIFY(Work->close());
        QCOMPARE(Windows->Count(), 1);
        QVERIFY(!Windows->Window(TAccount{QStringLiteral("work")}));
        QTRY_VERIFY(!Work); // it goes, and its panes with it
        QVERIFY(Default.isVisible());
        // the profile stays for the run: the account's window comes back on it
        TForm1 &Again = Open(QStringLiteral("work"));
        QCOMPARE(Made.size(), 2);
        QVERIFY(Again.isVisible());
        // the close of the last window follows the switches: it ends, or it is hidden and stays (no tray here)
        QVERIFY(Again.close());
        QCOMPARE(Windows->Count(), 1);
        QCOMPARE(Default.close(), !background);
        QCOMPARE(Windows->Count(), background ? 1 : 0);
        QVERIFY(Default.isHidden());
    }

    void quitSavesEveryWindow()
    {
        TForm1 &Default = Open(QString());
        TForm1 &Work = Open(QStringLiteral("work"), true);
        QVERIFY(Default.isVisible());
        // a start in the background is a hidden window, with a tray or without one
        QVERIFY(!Work.isVisible());
        Windows->QuitAll();
        for (const QString &File : {QStringLiteral("/pv.ini"), QStringLiteral("/pv-work.ini")})
            QVERIFY2(TIniFile(Folder + File).ReadString(QStringLiteral("Placement"), QStringLiteral("Maximized"), {}) ==
                         QLatin1String("0"),
                     qPrintable(File));
    }

    // One Preferences dialog for the program: asked from another account's window, the same dialog comes over
    // that window; it goes with the window it stands over, and the next request makes a new one.
    void onePreferencesDialog()
    {
        TForm1 &Default = Open(QString());
        TForm1 &Work = Open(QStringLiteral("work"));
        Default.ShowPreferences();
        const QPointer<TPreferencesDialog> Dialog = Windows->PreferencesDialog();
        QVERIFY(Dialog && Dialog->isVisible());
        QCOMPARE(Dialog->parentWidget(), &Default);
        Work.ShowPreferences();
        QCOMPARE(Windows->PreferencesDialog(), Dialog);
        QCOMPARE(Dialog->parentWidget(), &Work);
        QVERIFY(Dialog->isVisible());
        QCOMPARE(Default.findChildren<TPreferencesDialog *>().size(), 0);
        // its switch is the program's, whichever window it stands over
        Dialog->findChild<QCheckBox *>(QStringLiteral("PrefBackground"))->click();
        QVERIFY(Windows->Behaviour().Background());
        QVERIFY(TIniFile(Folder + QStringLiteral("/pv.ini"))
                    .ReadBool(QStringLiteral("Behaviour"), QStringLiteral("Background"), false));
        QVERIFY(!TIniFile(Folder + QStringLiteral("/pv-work.ini"))
                     .ReadBool(QStringLiteral("Behaviour"), QStringLiteral("Background"), false));
        // closed among others, the window takes its dialog along
        QVERIFY(Work.close());
        QTRY_VERIFY(!Dialog);
        Default.ShowPreferences();
        QVERIFY(Windows->PreferencesDialog() && Windows->PreferencesDialog()->parentWidget() == &Default);
    }

    // An account whose engine cannot be made opens no window and leaves the others as they are.
    void accountThatCannotBeUsed()
    {
        Open(QString());
        Failing << QStringLiteral("broken");
        QVERIFY_THROWS_EXCEPTION(EEngineError, Open(QStringLiteral("broken")));
        QCOMPARE(Windows->Count(), 1);
        Failing.clear();
        QCOMPARE(Open(QStringLiteral("broken")).Account().Name, QStringLiteral("broken"));
    }
};

QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
