// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The window built from a table with a fifth application: one more row is one more pane and cell, the version
// follows the cells, and each row's own load ends reach the sign-in and the progress indicator, also where
// two rows play the same part.

#include "config/serviceaddresses.h"
#include "config/servicehosts.h"
#include "fakechromium.h"
#include "windowchild.h"

#include "window/form1.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

namespace {

// The four applications and a fifth that watches the sign-in as contacts does.
std::vector<TServiceApp> FiveApps()
{
    std::vector<TServiceApp> Apps = ServiceApps();
    TServiceApp Notes = Apps[2];
    Notes.Id = "notes";
    Notes.PaneName = "crm5";
    Notes.LabelName = "lblNotes";
    Notes.Caption = {.English = "Notes", .Spanish = "Notas", .Catalan = "Notes"};
    Notes.Path = "/notes/";
    Notes.SettingsKey = "Notes";
    Notes.Shortcut = Qt::Key_5;
    Notes.Cell.Bounds = QRect(0, 401, 90, 100);
    Notes.Cell.IconAt = QPoint(13, 407);
    Notes.Cell.LabelBounds = QRect(0, 468, 90, 23);
    Notes.Pane.CreationOrder = 4;
    Apps.push_back(Notes);
    return Apps;
}

const QString SignInPage = QStringLiteral("https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin?continue=x");

} // namespace

class TestRows : public QObject
{
    Q_OBJECT

    const std::vector<TServiceApp> Apps = FiveApps();
    std::unique_ptr<TFakeEngine> Engine;
    std::unique_ptr<TForm1> Form;

    template<class T = QWidget> T *Child(const QString &Name) const { return WindowChild<T>(Form.get(), Name); }
    TFakeChromium *Pane(int Number) const { return Child<TFakeChromium>(QStringLiteral("crm%1").arg(Number)); }
    bool MenuShown() const { return Child(QStringLiteral("PanelMenu"))->isVisibleTo(Form.get()); }
    bool Running() const { return Child<QTimer>(QStringLiteral("Timer1"))->isActive(); }
    void SignIn() const
    {
        Pane(2)->Arrive(ServiceAddress::Feed());
        QVERIFY(MenuShown());
    }

private slots:
    void init()
    {
        Engine = std::make_unique<TFakeEngine>();
        InitializeMainUnit(*Engine);
        Form = std::make_unique<TForm1>(*Engine, TAccount(), nullptr, Apps);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    void cleanup()
    {
        Form.reset();
        Engine.reset();
    }

    void oneMoreRowIsOneMorePaneAndCell()
    {
        QCOMPARE(Engine->Panes.size(), size_t(5));
        QCOMPARE(Child<QLabel>(QStringLiteral("lblNotes"))->text(), QStringLiteral("Notes"));
        QVERIFY(Child(QStringLiteral("imgNotes3")));
        // the version stands below the last cell, as it stands below the fourth in the designed window
        QCOMPARE(Child<QLabel>(QStringLiteral("lblversion"))->y(), 401 + 100 + 6);
        SignIn();
        QVERIFY(Engine->Journal.contains(QStringLiteral("crm5 https://" POSTVANE_WEB_HOST "/notes/")));
        QTest::keyClick(Form.get(), Qt::Key_5, Qt::ControlModifier);
        QVERIFY(Pane(5)->Visible());
    }

    // Each of two rows of one part is heard: either sent to the sign-in page signs the user out, and the
    // visible one's load end stops the progress indicator.
    void twoRowsOfOnePart_data()
    {
        QTest::addColumn<int>("pane");
        QTest::newRow("first watching row") << 3;
        QTest::newRow("second watching row") << 5;
    }
    void twoRowsOfOnePart()
    {
        QFETCH(int, pane);
        SignIn();
        QTest::keyClick(Form.get(), static_cast<Qt::Key>(Qt::Key_0 + pane), Qt::ControlModifier);
        QVERIFY(Pane(pane)->Visible());
        Pane(pane)->LoadStart();
        QVERIFY(Running());
        Pane(pane)->LoadEnd();
        QVERIFY(!Running());
        Pane(pane)->Arrive(SignInPage);
        QVERIFY(!MenuShown());
    }
};

QTEST_MAIN(TestRows)
#include "tst_rows.moc"
