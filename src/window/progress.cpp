// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "window/firstloads.h"

#include "widgets/statusbar.h"

#include <QProgressBar>
#include <QTimer>

#include <utility>

namespace {
// The bar ends this far short of its panel's right edge, clear of the size grip.
constexpr int GripAllowance = 15;
} // namespace

void TForm1::SetUpStatusBar()
{
    StatusBar1->SetPanelStyle(1, TStatusBar::TPanelStyle::OwnerDraw);
    const bool Shown = !ProgressBar1->isHidden();
    ProgressBar1->setParent(StatusBar1);
    ProgressBar1->setVisible(Shown);
    // No sunken border inside the panel: the bar is flat, its track the panel itself.
    ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                               "QProgressBar::chunk { background: palette(highlight); }"));
}

void TForm1::StatusBar1DrawPanel(TStatusBar *, int Panel, const QRect &Rect)
{
    if (Panel != 1)
        return;
    ProgressBar1->setGeometry(Rect.left(), Rect.top(), Rect.width() - GripAllowance, Rect.height());
}

void TForm1::Timer1Timer(QObject *)
{
    ProgressBar1->setValue(qMin(ProgressBar1->value() + 1, ProgressBar1->maximum()));
}

void TForm1::PaneLoadStart(TAppRow &Row, TCefWindowHandle Browser)
{
    if (PaneEventConcerns(Row.Pane, Browser))
        FFirstLoads->LoadBegun(Row.Pane);
    if (!PaneEventConcerns(Row.Pane, Browser) || !Row.Pane->Visible())
        return;
    // A load that starts while the bar runs continues from where it is.
    if (!Timer1->isActive())
        Timer1->start();
    ProgressBar1->show();
    StatusBar1->SetPanelText(0, QStringLiteral("Loading..."));
}

void TForm1::ProgressStep(const TCustomChromium *Pane)
{
    if (Timer1->isActive() && Pane->Visible())
        FinalizeProgressBar();
}

void TForm1::FinalizeProgressBar()
{
    Timer1->stop();
    ProgressBar1->setValue(0);
    StatusBar1->SetPanelText(0, std::exchange(FCacheNotice, QString()));
    ProgressBar1->hide();
}
