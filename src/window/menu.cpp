// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "widgets/caption.h"
#include "widgets/image.h"

#include <QGuiApplication>
#include <QLabel>
#include <QShortcut>

namespace {

// The application-wide cursor, as the menu's hit areas and the reload button set it.
void SetScreenCursor(Qt::CursorShape Shape)
{
    if (Shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(Shape);
    } else {
        QGuiApplication::setOverrideCursor(Shape);
    }
}

void SetBold(QLabel *Label, bool Bold)
{
    QFont Font = Label->font();
    Font.setBold(Bold);
    Label->setFont(Font);
}

} // namespace

void TForm1::SetStartingMenuLook()
{
    // The mail cell is the selected one: its bright icon and a bold label; the others dimmed.
    for (const TAppRow &Row : FRows) {
        const bool Mail = Row.Pane == MailPane();
        (Mail ? Row.Icon2 : Row.Icon)->hide();
        if (Mail)
            SetBold(Row.Label, true);
    }
}

void TForm1::CellMouseMove(TAppRow &X)
{
    SetScreenCursor(Qt::PointingHandCursor);
    if (!X.Pane->Visible()) {
        X.Icon->show();
        X.Icon2->hide();
    }
}

void TForm1::CellMouseLeave(TAppRow &X)
{
    if (!X.Pane->Visible()) {
        X.Icon2->show();
        X.Icon->hide();
    }
    SetScreenCursor(Qt::ArrowCursor);
}

void TForm1::CellClick(TAppRow &X)
{
    if (!X.Pane->Visible())
        FinalizeProgressBar();
    X.Selected->show();
    SetBold(X.Label, true);
    // The selected cell is the one whose pane is visible; only the first such other cell is deselected.
    for (const TAppRow &Y : FRows) {
        if (Y.Pane != X.Pane && Y.Pane->Visible()) {
            Y.Selected->hide();
            Y.Icon2->show();
            Y.Icon->hide();
            SetBold(Y.Label, false);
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
    if (!X.Pane->Visible()) {
        X.Icon->show();
        X.Icon2->hide();
    }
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
}
