// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "widgets/caption.h"
#include "widgets/image.h"
#include "widgets/screencursor.h"
#include "window/firstloads.h"
#include "window/sidemenu.h"

#include <QShortcut>

void TForm1::CellClick(TAppRow &X)
{
    // A pane whose first load is held gets it now that the user looks at it.
    FFirstLoads->Showing(X.Pane);
    if (!X.Pane->Visible())
        FinalizeProgressBar();
    PanelMenu->Select(CellOf(X));
    // The selected cell is the one whose pane is visible; only the first such other cell is deselected.
    for (const TAppRow &Y : FRows) {
        if (Y.Pane != X.Pane && Y.Pane->Visible()) {
            PanelMenu->Deselect(CellOf(Y));
            break;
        }
    }
    for (const TAppRow &Y : FRows)
        Y.Pane->setVisible(Y.Pane == X.Pane);
    X.Pane->setFocus();
    ShowCaption(CaptionPrefix + X.Title);
}

void TForm1::CellKey(TAppRow &X)
{
    if (!PanelMenu->isVisibleTo(this))
        return;
    // A key has no pointer to light the cell first, as a mouse does before its click.
    if (!X.Pane->Visible())
        PanelMenu->LightIcon(CellOf(X), true);
    CellClick(X);
}

void TForm1::ImgReloadMouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    SetScreenCursor(Qt::PointingHandCursor);
    ImgOver->show();
}

void TForm1::ImgReloadMouseLeave(QObject *)
{
    SetScreenCursor(Qt::ArrowCursor);
    ImgOver->hide();
}

void TForm1::ImgReloadClick(QObject *)
{
    if (TCustomChromium *Pane = VisiblePane())
        Pane->Reload();
}

void TForm1::BindMenuKeys()
{
    const auto Bind = [this](const QKeySequence &Keys, std::function<void()> Action) {
        auto *Shortcut = new QShortcut(Keys, this);
        connect(Shortcut, &QShortcut::activated, this, std::move(Action));
    };
    for (TAppRow &Row : FRows)
        Bind(QKeySequence(Qt::CTRL | Row.App->Shortcut), [this, &Row] { CellKey(Row); });
    Bind(QKeySequence(Qt::Key_F5), [this] { ImgReloadClick(ImgReload); });
    Bind(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ImgReloadClick(ImgReload); });
    BindFocusKeys();
}

void TForm1::BindFocusKeys()
{
    // Menu, then the panes (only the visible one takes the focus), then the find bar's field.
    QWidget *Previous = PanelMenu;
    for (const TAppRow &Row : FRows) {
        setTabOrder(Previous, Row.Pane);
        Previous = Row.Pane;
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, &TForm1::FocusNextPart);
}

void TForm1::FocusNextPart()
{
    // The parts the keyboard can be in, in order: those not shown are left out.
    std::vector<QWidget *> Parts;
    if (PanelMenu->isVisibleTo(this))
        Parts.push_back(PanelMenu);
    if (TCustomChromium *Pane = VisiblePane())
        Parts.push_back(Pane);
    if (QWidget *FindBar = findChild<QWidget *>(QStringLiteral("FindBar1")); FindBar && FindBar->isVisibleTo(this))
        Parts.push_back(FindBar);
    if (Parts.empty())
        return;
    const QWidget *Focus = focusWidget();
    size_t Next = 0;
    for (size_t Index = 0; Index < Parts.size(); ++Index)
        if (Focus && (Focus == Parts[Index] || Parts[Index]->isAncestorOf(Focus)))
            Next = (Index + 1) % Parts.size();
    QWidget *Part = Parts[Next];
    if (QWidget *Field = Part->findChild<QWidget *>(QStringLiteral("FindEdit")))
        Part = Field;
    Part->setFocus(Qt::TabFocusReason);
}
