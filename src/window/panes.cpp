// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "platform/activationtoken.h"
#include "widgets/caption.h"
#include "widgets/image.h"
#include "window/sidemenu.h"
#include "window/tray.h"

#include <QGuiApplication>

void TForm1::PaneTitleChange(TAppRow &Row, TCefWindowHandle Browser, const QString &Title)
{
    Row.Title = Title;
    if (Row.Pane->Visible())
        ShowCaption(CaptionPrefix + Row.Title);
    // The unread count is read from the mail page's own titles only, never from a pop-up's.
    if (FTray && Row.Pane == MailPane() && PaneEventConcerns(Row.Pane, Browser))
        FTray->MailTitleChange(*this, Title);
}

void TForm1::BringToFront(const QString &ActivationToken)
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Taken by the first activation that follows: showing a hidden window, or the request below.
    PrepareActivation(ActivationToken, QGuiApplication::platformName());
    show();
    raise();
    activateWindow();
}

void TForm1::ShowCellPane(int Cell)
{
    // In the signed-out look only the mail pane can be shown.
    if (PanelMenu->isHidden() || Cell < 0 || Cell >= static_cast<int>(FRows.size()))
        Cell = 0;
    // A mouse lights the cell before its click.
    TAppRow &X = FRows[static_cast<size_t>(Cell)];
    if (!X.Pane->Visible())
        PanelMenu->LightIcon(Cell, true);
    CellClick(X);
}

QString TForm1::CellCaption(int Cell) const { return PanelMenu->Caption(Cell); }

void TForm1::ShowCaption(const QString &Caption)
{
    SetCaption(this,
               FAccount.IsDefault() ? Caption : Caption + QStringLiteral(" [") + FAccount.Name + QLatin1Char(']'));
}
