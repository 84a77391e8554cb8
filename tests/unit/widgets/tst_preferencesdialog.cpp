// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The Preferences dialog driven by keys alone: what each control's keys change, what it signals at once, what
// it says of the colour scheme, and Escape.

#include "widgets/preferencesdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

// Opens the preferences dialog with known values, types keys at it, and checks which change signal
// comes out last, with what value, and how many came in all. Stored() gives the starting values,
// and the rows of keys_data() hold the keys with the outcome they must lead to. keys() attaches
// its spies only once the values are loaded and the window is active, so that what it counts comes
// from the keys. show() goes the other way: it loads values with spies already attached and
// expects them back unsignalled. The declaration gives TPreferences the metatype that a column of
// a test table needs.
Q_DECLARE_METATYPE(TPreferences)

class TestPreferencesDialog : public QObject
{
    Q_OBJECT

    static TPreferences Stored()
    {
        // The numbers in keys_data() start from here: with a delay of 10, turning rest off signals
        // 0, turning it on again 10, and one step up 11. Changing the 10 means changing those
        // rows.
        TPreferences Values;
        Values.AutostartOffered = true;
        Values.RestMinutes = 10;
        return Values;
    }

    template<typename T> static T *Part(TPreferencesDialog &Dialog, const char *Name)
    {
        return Dialog.findChild<T *>(QLatin1String(Name));
    }

private slots:
    void keys_data()
    {
        QTest::addColumn<bool>("offered");   // the program offers to start with the desktop
        QTest::addColumn<QString>("keys");   // typed in order, blank-separated
        QTest::addColumn<QString>("signal"); // the change signalled last; empty: none
        QTest::addColumn<QVariant>("value"); // what it signalled
        QTest::addColumn<int>("changes");    // how many changes were signalled
        // clang-format off
        QTest::newRow("background") << true << "Alt+K" << "backgroundChanged" << QVariant(true) << 1;
        QTest::newRow("background, twice") << true << "Alt+K Alt+K" << "backgroundChanged" << QVariant(false) << 2;
        QTest::newRow("autostart") << true << "Alt+S" << "autostartChanged" << QVariant(true) << 1;
        QTest::newRow("autostart not offered") << false << "Alt+S" << "" << QVariant() << 0;
        // Depends on the tab order: two Tabs from the control that has the focus at the start must
        // land on the do not disturb box.
        QTest::newRow("do not disturb by Tab and Space") << true << "Tab Tab Space" << "doNotDisturbChanged" << QVariant(true) << 1;
        QTest::newRow("dark") << true << "Alt+C Down Down" << "colorSchemeChanged" << QVariant::fromValue(TColorSchemeChoice::Dark) << 2;
        QTest::newRow("rest off") << true << "Alt+R" << "restMinutesChanged" << QVariant(0) << 1;
        QTest::newRow("rest later") << true << "Alt+R Alt+R Tab Up" << "restMinutesChanged" << QVariant(11) << 3;
        // Four changes: 0 and 10 from the two Alt+R, then 3 and 30, since each digit signals as it
        // is typed. Ctrl+A selects the old number so that the 3 replaces it instead of joining it.
        QTest::newRow("rest typed") << true << "Alt+R Alt+R Tab Ctrl+A 3 0" << "restMinutesChanged" << QVariant(30) << 4;
        QTest::newRow("rest off, on again") << true << "Alt+R Alt+R" << "restMinutesChanged" << QVariant(10) << 2;
        // clang-format on
    }

    void keys()
    {
        QFETCH(bool, offered);
        QFETCH(QString, keys);
        QFETCH(QString, signal);
        QFETCH(QVariant, value);
        QFETCH(int, changes);
        TPreferencesDialog Dialog(nullptr);
        TPreferences Values = Stored();
        Values.AutostartOffered = offered;
        // Show() loads the values, while show() is QWidget's and opens the window; the names
        // differ only in letter case. Signals sent by the loading would not be counted here, as
        // the spies come later.
        Dialog.Show(Values);
        Dialog.show();
        // Mnemonics such as Alt+K are shortcuts, which work only in the active window, and there
        // is no focus widget until a window of the program is active.
        QVERIFY(QTest::qWaitForWindowActive(&Dialog));
        std::map<QString, std::unique_ptr<QSignalSpy>> Spies;
        Spies["backgroundChanged"] = std::make_unique<QSignalSpy>(&Dialog, &TPreferencesDialog::backgroundChanged);
        Spies["autostartChanged"] = std::make_unique<QSignalSpy>(&Dialog, &TPreferencesDialog::autostartChanged);
        Spies["doNotDisturbChanged"] = std::make_unique<QSignalSpy>(&Dialog, &TPreferencesDialog::doNotDisturbChanged);
        Spies["colorSchemeChanged"] = std::make_unique<QSignalSpy>(&Dialog, &TPreferencesDialog::colorSchemeChanged);
        Spies["restMinutesChanged"] = std::make_unique<QSignalSpy>(&Dialog, &TPreferencesDialog::restMinutesChanged);
        // The focus is asked for anew before each key because Tab moves it: in "Alt+R Alt+R Tab
        // Up" the Up must go to the control that the Tab reached.
        for (const QString &Key : keys.split(QLatin1Char(' '))) {
            QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &Dialog,
                               QKeySequence::fromString(Key));
            // a check box's mnemonic presses it, and lets it go (the change) a moment later
            const QList<QCheckBox *> Checks = Dialog.findChildren<QCheckBox *>();
            // Waiting here keeps the keys apart: the second Alt+K of a row must find the box
            // released, or the two changes it expects could come out as fewer.
            QTRY_VERIFY(std::none_of(Checks.begin(), Checks.end(), [](QCheckBox *Check) { return Check->isDown(); }));
        }
        int Count = 0;
        for (const auto &[Name, Spy] : Spies) {
            // Every spy but the expected one must be empty, so the sum is the expected signal's
            // own number; with an empty signal name all of them must be silent.
            Count += int(Spy->size());
            if (Name != signal)
                QVERIFY2(Spy->isEmpty(), qPrintable(Name));
        }
        QCOMPARE(Count, changes);
        if (!signal.isEmpty())
            QCOMPARE(Spies[signal]->last().at(0), value);
        // what the dialog shows now is what it signalled
        const TPreferences Now = Dialog.Values();
        if (signal == QLatin1String("backgroundChanged"))
            QCOMPARE(Now.Background, value.toBool());
        if (signal == QLatin1String("colorSchemeChanged"))
            QCOMPARE(Now.ColorScheme, value.value<TColorSchemeChoice>());
        if (signal == QLatin1String("restMinutesChanged"))
            QCOMPARE(Now.RestMinutes, value.toInt());
        // the colour scheme's note shows once the scheme changed: the pages take it at the next start
        QCOMPARE(Part<QLabel>(Dialog, "PrefColorSchemeNote")->isVisible(),
                 signal == QLatin1String("colorSchemeChanged"));
        // Escape closes it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!Dialog.isVisible());
    }

    // Values shown come back as they are, signalling nothing; the resting delay is kept within its range.
    void show_data()
    {
        QTest::addColumn<TPreferences>("shown");
        QTest::addColumn<int>("rest");
        TPreferences All;
        All.Background = All.Autostart = All.AutostartOffered = All.DoNotDisturb = true;
        All.ColorScheme = TColorSchemeChoice::Light;
        All.RestMinutes = 1;
        TPreferences Off = Stored();
        Off.RestMinutes = 0;
        TPreferences Long = Stored();
        Long.RestMinutes = 100000;
        QTest::newRow("all on, light, 1 minute") << All << 1;
        QTest::newRow("resting off") << Off << 0;
        QTest::newRow("too long a delay") << Long << int(TPreferencesDialog::MaxRestMinutes);
    }

    void show()
    {
        QFETCH(TPreferences, shown);
        QFETCH(int, rest);
        TPreferencesDialog Dialog(nullptr);
        // Attached before Show(), unlike in keys(), so that a signal sent while the values are
        // loaded is caught.
        QSignalSpy Rest(&Dialog, &TPreferencesDialog::restMinutesChanged);
        QSignalSpy Scheme(&Dialog, &TPreferencesDialog::colorSchemeChanged);
        QSignalSpy Background(&Dialog, &TPreferencesDialog::backgroundChanged);
        Dialog.Show(shown);
        const TPreferences Now = Dialog.Values();
        QCOMPARE(Now.Background, shown.Background);
        QCOMPARE(Now.Autostart, shown.Autostart);
        QCOMPARE(Now.AutostartOffered, shown.AutostartOffered);
        QCOMPARE(Now.DoNotDisturb, shown.DoNotDisturb);
        QCOMPARE(Now.ColorScheme, shown.ColorScheme);
        // Compared with the row's own number, not with shown.RestMinutes: 100000 comes back as
        // MaxRestMinutes, while 0 and 1 come back unchanged.
        QCOMPARE(Now.RestMinutes, rest);
        // The dialog is not opened in this test; isEnabled() answers all the same, where
        // isVisible() would be false. A delay of 0 is resting switched off, which must leave the
        // number locked.
        QCOMPARE(Part<QSpinBox>(Dialog, "PrefRestMinutes")->isEnabled(), rest > 0);
        QVERIFY(Rest.isEmpty() && Scheme.isEmpty() && Background.isEmpty());
    }
};

QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
