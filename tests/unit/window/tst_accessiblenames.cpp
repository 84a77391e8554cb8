// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads of the program's dialogs and the tray's menu: every field, button, list and
// menu item the user can reach has a name. The dialogs are the real ones, shown as the program shows them.

#include "environment.h"
#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "widgets/preferencesdialog.h"
#include "widgets/printdialog.h"
#include "widgets/proxydialog.h"
#include "widgets/question.h"
#include "widgets/savedialog.h"
#include "widgets/securitykeydialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPrinter>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(TSecurityKeyStep)

namespace {

using TStep = TSecurityKeyStep;

// The parts a user acts on or reads a value from, by role.
bool ActedOn(QAccessible::Role Role)
{
    switch (Role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// What a screen reader finds under an interface: the names of the parts shown and acted on, and those
// without a name ("role class objectName" each).
struct TReading
{
    QStringList Named;
    QStringList Nameless;
    TReading &operator+=(const TReading &Other)
    {
        Named += Other.Named;
        Nameless += Other.Nameless;
        return *this;
    }
};

TReading Read(QAccessibleInterface *Interface, int Depth = 0)
{
    TReading Found;
    if (!Interface || Interface->state().invisible || Depth > 30)
        return Found;
    if (ActedOn(Interface->role())) {
        const QString Name = Interface->text(QAccessible::Name).trimmed();
        const QObject *Object = Interface->object();
        if (!Name.isEmpty())
            Found.Named << Name;
        else
            Found.Nameless << QStringLiteral("%1 %2 \"%3\"")
                                  .arg(QLatin1String(
                                           QMetaEnum::fromType<QAccessible::Role>().valueToKey(Interface->role())),
                                       Object ? QLatin1String(Object->metaObject()->className()) : QLatin1String("-"),
                                       Object ? Object->objectName() : QString());
    }
    // A list's or table's items are named by their texts, which are the user's own (file names, accounts).
    if (Interface->role() == QAccessible::List || Interface->role() == QAccessible::Tree ||
        Interface->role() == QAccessible::Table)
        return Found;
    for (int Index = 0; Index < Interface->childCount(); ++Index)
        Found += Read(Interface->child(Index), Depth + 1);
    return Found;
}

// Runs Show, which shows a modal dialog and waits for it; once it is up, its nameless parts are taken and
// it is closed. Nullopt when no dialog came up.
std::optional<TReading> ReadModal(const std::function<void()> &Show)
{
    std::optional<TReading> Found;
    QTimer Poll;
    Poll.setInterval(20);
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        auto *Dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!Dialog || !Dialog->isVisible())
            return;
        Poll.stop();
        Found = Read(QAccessible::queryAccessibleInterface(Dialog));
        Dialog->reject();
    });
    Poll.start();
    QTimer::singleShot(10000, &Poll, &QTimer::stop);
    Show();
    return Found;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

    TWindowFixture W;

private slots:
    void init()
    {
        UnsetLanguageVariables();
        W.Build();
        W.Show();
    }
    void cleanup() { W.TearDown(); }

    void everyDialogNamesItsParts_data()
    {
        QTest::addColumn<QString>("Dialog");
        for (const char *Name : {"save", "print", "proxy", "question", "preferences"})
            QTest::newRow(Name) << QString::fromLatin1(Name);
    }
    void everyDialogNamesItsParts()
    {
        QFETCH(QString, Dialog);
        QWidget *Owner = W.Form.get();
        const std::map<QString, std::function<void()>> Shows{
            {QStringLiteral("save"),
             [&] {
                 TSaveDialog Save(nullptr);
                 Save.FileName = QStringLiteral("note.txt");
                 Save.InitialDir = QDir::tempPath();
                 Save.Execute(Owner);
             }},
            {QStringLiteral("print"),
             [&] {
                 QPrinter Printer;
                 TPrintDialog(nullptr).Execute(Owner, Printer);
             }},
            {QStringLiteral("proxy"),
             [&] {
                 QString User, Password;
                 TProxyDialog(nullptr).Execute(Owner, QStringLiteral("proxy.example"), QStringLiteral("Office"), User,
                                               Password);
             }},
            {QStringLiteral("question"),
             [&] { TQuestion(nullptr).Ask(Owner, QStringLiteral("Camera"), QStringLiteral("Use the camera?")); }},
            {QStringLiteral("preferences"),
             [&] {
                 TPreferencesDialog Preferences(Owner);
                 Preferences.exec();
             }},
        };
        const std::optional<TReading> Found = ReadModal(Shows.at(Dialog));
        QVERIFY2(Found.has_value(), "the dialog did not come up");
        QVERIFY2(Found->Nameless.isEmpty(), qPrintable(Found->Nameless.join(QStringLiteral("; "))));
        // (and it was read: at least its buttons)
        QVERIFY2(Found->Named.size() >= 2, qPrintable(Found->Named.join(QStringLiteral("; "))));
    }

    // Each step of the security key's dialog shows other fields.
    void theSecurityKeyDialogNamesItsFields_data()
    {
        QTest::addColumn<TStep>("Step");
        const auto Step = [](TStep::TKind Kind, const std::function<void(TStep &)> &Then = {}) {
            TStep Made;
            Made.Kind = Kind;
            if (Then)
                Then(Made);
            return Made;
        };
        QTest::newRow("account") << Step(TStep::TKind::SelectAccount, [](TStep &S) {
            S.Accounts = {QStringLiteral("ana"), QStringLiteral("bea")};
        });
        QTest::newRow("PIN") << Step(TStep::TKind::CollectPin);
        QTest::newRow("new PIN") << Step(TStep::TKind::CollectPin,
                                         [](TStep &S) { S.PinReason = TStep::TPinReason::Set; });
        QTest::newRow("touch") << Step(TStep::TKind::TouchKey);
        QTest::newRow("failed") << Step(TStep::TKind::Failed,
                                        [](TStep &S) { S.Failure = QStringLiteral("Timed out"); });
    }
    void theSecurityKeyDialogNamesItsFields()
    {
        QFETCH(TStep, Step);
        TSecurityKeyDialog Dialog(W.Form.get(), QStringLiteral("accounts.example"));
        Dialog.ShowStep(Step);
        Dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
        const TReading Found = Read(QAccessible::queryAccessibleInterface(&Dialog));
        QVERIFY2(Found.Nameless.isEmpty(), qPrintable(Found.Nameless.join(QStringLiteral("; "))));
        QVERIFY(!Found.Named.isEmpty());
    }

    // The signed-in window with its find bar open.
    void theWindowNamesItsParts()
    {
        W.Calendar()->Arrive(ServiceAddress::Feed());
        QTest::keyClick(W.Form.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(W.Child(QStringLiteral("FindBar1"))->isVisible());
        W.Child<QLineEdit>(QStringLiteral("FindEdit"))->setText(QStringLiteral("fox"));
        const TReading Found = Read(QAccessible::queryAccessibleInterface(W.Form.get()));
        QVERIFY2(Found.Nameless.isEmpty(), qPrintable(Found.Nameless.join(QStringLiteral("; "))));
        for (const char *Name : {"Mail", "Calendar", "Contacts", "Tasks", "Find in page", "Clear"})
            QVERIFY2(Found.Named.contains(QLatin1String(Name)), qPrintable(Found.Named.join(QStringLiteral("; "))));
    }

    void theTrayMenuNamesItsItems()
    {
        auto *Tray = W.Form->findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon"));
        QVERIFY(Tray && Tray->contextMenu());
        QMenu *Menu = Tray->contextMenu();
        Menu->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(Menu));
        const TReading Found = Read(QAccessible::queryAccessibleInterface(Menu));
        Menu->close();
        QVERIFY2(Found.Nameless.isEmpty(), qPrintable(Found.Nameless.join(QStringLiteral("; "))));
        QVERIFY2(Found.Named.contains(QStringLiteral("Quit")), qPrintable(Found.Named.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
