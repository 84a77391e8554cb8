// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility.h"

#include "widgets/statusbar.h"
#include "window/form1.h"
#include "window/sidemenu.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWindow>

namespace {

// The side menu: its cells and the version label below them are its children; the pictures and labels a
// cell is drawn with are not (they would only repeat the cell).
class TSideMenuAccessible final : public QAccessibleWidget
{
public:
    explicit TSideMenuAccessible(TSideMenu *Menu) : QAccessibleWidget(Menu, QAccessible::PageTabList) {}

    TSideMenu *Menu() const { return static_cast<TSideMenu *>(widget()); }

    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Name && Menu()->accessibleName().isEmpty())
            return QCoreApplication::translate("TSideMenu", "Applications");
        return QAccessibleWidget::text(Kind);
    }
    int childCount() const override { return Menu()->Count() + 1; }
    QAccessibleInterface *child(int Index) const override
    {
        if (Index < 0 || Index > Menu()->Count())
            return nullptr;
        QObject *Child = Index < Menu()->Count() ? Menu()->CellObject(Index) : Menu()->VersionLabel();
        return QAccessible::queryAccessibleInterface(Child);
    }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        if (!Child)
            return -1;
        if (Child->object() == Menu()->VersionLabel())
            return Menu()->Count();
        return Menu()->CellOf(Child->object());
    }
    QAccessibleInterface *childAt(int X, int Y) const override
    {
        for (int Index = 0; Index < childCount(); ++Index)
            if (QAccessibleInterface *Child = child(Index); Child && Child->rect().contains(X, Y))
                return Child;
        return nullptr;
    }
};

// One cell of the side menu, on the picture that takes the mouse over it.
class TMenuCellAccessible final : public QAccessibleWidget
{
public:
    TMenuCellAccessible(QWidget *HitArea, TSideMenu *Menu)
        : QAccessibleWidget(HitArea, QAccessible::PageTab), FMenu(Menu)
    {}

    int Cell() const { return FMenu->CellOf(object()); }

    QString text(QAccessible::Text Kind) const override
    {
        switch (Kind) {
        case QAccessible::Name:
            return FMenu->Caption(Cell());
        case QAccessible::Description:
            return widget()->toolTip();
        default:
            return QAccessibleWidget::text(Kind);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        State.selectable = true;
        State.selected = FMenu->IsShown && FMenu->IsShown(Cell());
        State.focusable = true;
        State.focused = FMenu->hasFocus() && FMenu->Current() == Cell();
        State.invisible = !FMenu->isVisible();
        return State;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FMenu); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &Name) override
    {
        if (Name == pressAction())
            FMenu->Choose(Cell());
    }
    QStringList keyBindingsForAction(const QString &Name) const override
    {
        // The key in the cell's tool tip: "Mail (Ctrl+1)".
        const QString Tip = widget()->toolTip();
        const qsizetype Open = Tip.lastIndexOf(QLatin1Char('('));
        if (Name != pressAction() || Open < 0)
            return {};
        return {Tip.mid(Open + 1, Tip.size() - Open - 2)};
    }

private:
    TSideMenu *FMenu;
};

// The program itself: its windows, less the engine's. The engine draws each page into a window of its own,
// off the screen and titled "Offscreen", that is no part of what the user sees; the toolkit would list each
// beside the program's windows, and a screen reader offer them to the user. The pages are read through
// their views, inside the program's windows.
class TApplicationAccessible final : public QAccessibleApplication
{
public:
    int childCount() const override { return static_cast<int>(Windows().size()); }
    QAccessibleInterface *child(int Index) const override
    {
        const QObjectList List = Windows();
        return Index >= 0 && Index < List.size() ? QAccessible::queryAccessibleInterface(List.at(Index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        return Child ? static_cast<int>(Windows().indexOf(Child->object())) : -1;
    }

private:
    // The top-level windows as the toolkit lists them (no pop-ups), those of widgets only.
    static QObjectList Windows()
    {
        QObjectList List;
        for (QWindow *Window : QGuiApplication::topLevelWindows()) {
            if (Window->type() == Qt::Popup || Window->type() == Qt::Desktop)
                continue;
            if (QAccessibleInterface *Root = Window->accessibleRoot();
                Root && Root->object() && Root->object()->isWidgetType())
                List.push_back(Root->object());
        }
        return List;
    }
};

QAccessibleInterface *WindowAccessibleFactory(const QString &, QObject *Object)
{
    if (Object && Object == QCoreApplication::instance())
        return new TApplicationAccessible;
    if (auto *Menu = qobject_cast<TSideMenu *>(Object))
        return new TSideMenuAccessible(Menu);
    if (auto *Window = qobject_cast<TForm1 *>(Object))
        return new QAccessibleWidget(Window, QAccessible::Window);
    // Its name is the text it shows (TStatusBar::SetPanelText).
    if (auto *Bar = qobject_cast<TStatusBar *>(Object))
        return new QAccessibleWidget(Bar, QAccessible::StatusBar);
    if (Object && Object->isWidgetType() && Object->property("postvaneMenuCell").isValid()) {
        if (auto *Menu = qobject_cast<TSideMenu *>(Object->parent()))
            return new TMenuCellAccessible(static_cast<QWidget *>(Object), Menu);
    }
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool Installed = [] {
        QAccessible::installFactory(WindowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(Installed);
}
