// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "widgets/statusbar.h"
#include "window/find.h"
#include "window/print.h"
#include "window/zoom.h"

TCustomChromium *TForm1::VisiblePane() const
{
    for (const TAppRow &Row : FRows)
        if (Row.Pane->Visible())
            return Row.Pane;
    return nullptr;
}

void TForm1::BindPageTools()
{
    const auto Visible = [this] { return VisiblePane(); };
    FFind = new TFindInPage(*this, Visible);
    FZoom = new TZoom(*this, Visible, FIniPath);
    FPrinting =
        new TPagePrinting(*this, Visible, [this](const QString &Problem) { StatusBar1->SetPanelText(0, Problem); });
    for (const TAppRow &Row : FRows) {
        FFind->AddPane(Row.Pane);
        FZoom->AddPane(Row.Pane, Row.App->SettingsKey);
        FPrinting->AddPane(Row.Pane);
    }
}
