// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The Preferences dialog in the window, on fake panes, by keys: Ctrl+Comma opens it (once: asked again, the same
// dialog comes forward); its switches are the tray's, kept in [Behaviour] and followed by the tray's check items
// both ways; the colour scheme goes into [Appearance] and the window's own look follows at once; the resting
// delay goes into [Memory] and every pane takes it at once.

#include "confighome.h"
#include "testfiles.h"
#include "windowfixture.h"

#include "widgets/preferencesdialog.h"
#include "window/behaviour.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

#include <algorithm>

class TestPreferences : public QObject
{
    Q_OBJECT

    TWindowFixture W;
    TConfigHome ConfigHome;
    QString Ini;

    QAction *TrayItem(const char *Name) const
    {
        return W.Form->findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon"))
            ->contextMenu()
            ->findChild<QAction *>(QLatin1String(Name));
    }
    TPreferencesDialog *Dialog() const { return W.Form->findChild<TPreferencesDialog *>(); }

    // Types Keys (blank-separated) where the keyboard is, letting each check box's click complete.
    static void Type(const QString &Keys)
    {
        for (const QString &Key : Keys.split(QLatin1Char(' '))) {
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::fromString(Key));
            const QWidgetList Widgets = QApplication::allWidgets();
            QTRY_VERIFY(std::none_of(Widgets.begin(), Widgets.end(), [](QWidget *Widget) {
                const auto *Check = qobject_cast<QCheckBox *>(Widget);
                return Check && Check->isDown();
            }));
        }
    }

    void OpenByKeys()
    {
        W.Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W.Form.get()));
        QTest::keyClick(W.Form.get(), Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(Dialog() != nullptr);
        // the dialog takes the keyboard (the offscreen platform leaves activation to the one asking)
        Dialog()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Dialog());
    }

private slots:
    void init()
    {
        QVERIFY(ConfigHome.Make());
        Ini = ConfigHome.Ini();
    }
    void cleanup() { W.TearDown(); }

    void oneDialogByCtrlComma()
    {
        W.Build();
        W.Show();
        OpenByKeys();
        TPreferencesDialog *First = Dialog();
        Type(QStringLiteral("Escape"));
        QTRY_VERIFY(!First || !First->isVisible());
        OpenByKeys();
        TPreferencesDialog *Second = Dialog();
        W.Form->ShowPreferences();
        QCOMPARE(W.Form->findChildren<TPreferencesDialog *>().size(), 1);
        QCOMPARE(Dialog(), Second);
        QVERIFY(Second->isVisible());
        // the tray's item brings the same one forward; closed, it opens it again
        TrayItem("TrayPreferences")->trigger();
        QCOMPARE(W.Form->findChildren<TPreferencesDialog *>().size(), 1);
        Second->close();
        QTRY_VERIFY(W.Form->findChildren<TPreferencesDialog *>().isEmpty());
        TrayItem("TrayPreferences")->trigger();
        QVERIFY(Dialog() && Dialog()->isVisible());
    }

    void switchesAreTheTrays()
    {
        W.Build();
        W.Show();
        OpenByKeys();
        Type(QStringLiteral("Alt+K Alt+D"));
        QVERIFY(W.Form->Behaviour().Background());
        QVERIFY(W.Form->Behaviour().DoNotDisturb());
        QVERIFY(TrayItem("TrayBackground")->isChecked());
        QVERIFY(TrayItem("TrayDoNotDisturb")->isChecked());
        QVERIFY(ReadFile(Ini).contains("[Behaviour]\nBackground=1\nDoNotDisturb=1\n"));
        // the tray's item changes it, and the dialog follows
        TrayItem("TrayBackground")->trigger();
        QVERIFY(!Dialog()->Values().Background);
        QVERIFY(ReadFile(Ini).contains("Background=0\n"));
    }

    void colorSchemeAndRestApplyAtOnce()
    {
        QVERIFY(WriteFile(Ini, "[Memory]\nRestHiddenAfter=10\n"));
        W.Build();
        W.Show();
        OpenByKeys();
        // dark: the window's own parts at once, the settings file for the pages' next start
        Type(QStringLiteral("Alt+C Down Down"));
        QVERIFY(ReadFile(Ini).contains("[Appearance]\nColorScheme=dark\n"));
        QVERIFY(W.Form->palette().color(QPalette::Window).lightness() < 128);
        QVERIFY(Dialog()->findChild<QLabel *>(QStringLiteral("PrefColorSchemeNote"))->isVisible());
        Type(QStringLiteral("Up"));
        QVERIFY(ReadFile(Ini).contains("ColorScheme=light\n"));
        QVERIFY(W.Form->palette().color(QPalette::Window).lightness() >= 128);
        // resting: off, then 11 minutes, for every pane at once
        Type(QStringLiteral("Alt+R"));
        QVERIFY(ReadFile(Ini).contains("RestHiddenAfter=0\n"));
        QVERIFY(W.Calendar()->Rest && W.Calendar()->Rest->second == std::chrono::milliseconds::zero());
        Type(QStringLiteral("Alt+R Tab Up"));
        QVERIFY(ReadFile(Ini).contains("RestHiddenAfter=11\n"));
        QVERIFY(W.Calendar()->Rest && W.Calendar()->Rest->second == std::chrono::minutes(11));
    }
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
