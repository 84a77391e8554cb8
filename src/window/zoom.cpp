// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "settings/inifile.h"

#include <QShortcut>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The browser's zoom levels, in per cent.
constexpr std::array<int, 17> ZoomSteps{25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};

const QString ZoomSection = QStringLiteral("Zoom");

} // namespace

qreal NextZoomFactor(qreal Factor, int Direction)
{
    if (Direction == 0)
        return 1.0;
    const double Percent = Factor * 100.0;
    // Half a per cent of slack: a factor that went through the engine may come back a little off.
    constexpr double Slack = 0.5;
    if (Direction > 0) {
        for (int Step : ZoomSteps)
            if (Step > Percent + Slack)
                return Step / 100.0;
        return ZoomSteps.back() / 100.0;
    }
    for (auto Step = ZoomSteps.rbegin(); Step != ZoomSteps.rend(); ++Step)
        if (*Step < Percent - Slack)
            return *Step / 100.0;
    return ZoomSteps.front() / 100.0;
}

void TForm1::BindZoom()
{
    const auto Bind = [this](const QKeySequence &Keys, int Direction) {
        connect(new QShortcut(Keys, this), &QShortcut::activated, this,
                [this, Direction] { ZoomVisiblePane(Direction); });
    };
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), 1);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), -1);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_0), 0);
    for (const TAppRow &Row : FRows)
        connect(Row.Pane, &TCustomChromium::wheelZoom, this, [this, Pane = Row.Pane](int Direction) {
            if (Pane->Visible())
                ZoomVisiblePane(Direction);
        });
}

void TForm1::ZoomVisiblePane(int Direction)
{
    TCustomChromium *Pane = VisiblePane();
    if (!Pane)
        return;
    const auto Row =
        std::find_if(FRows.begin(), FRows.end(), [Pane](const TAppRow &Each) { return Each.Pane == Pane; });
    const qreal Factor = NextZoomFactor(Pane->ZoomFactor(), Direction);
    if (qFuzzyCompare(Factor, Pane->ZoomFactor()))
        return;
    Pane->SetZoomFactor(Factor);
    // Kept at once, in a section of its own; a settings file that cannot be written only loses the zoom.
    try {
        TIniFile Ini(FIniPath);
        Ini.WriteInteger(ZoomSection, QLatin1String(Row->App->SettingsKey), qRound(Factor * 100));
        Ini.UpdateFile();
    } catch (const std::exception &) {}
}

void TForm1::RestoreZoom()
{
    const TIniFile Ini(FIniPath);
    for (const TAppRow &Row : FRows) {
        const int Percent = Ini.ReadInteger(ZoomSection, QLatin1String(Row.App->SettingsKey), 100);
        // Anything off the scale is left at 100 %.
        if (std::find(ZoomSteps.begin(), ZoomSteps.end(), Percent) != ZoomSteps.end())
            Row.Pane->SetZoomFactor(Percent / 100.0);
    }
}
