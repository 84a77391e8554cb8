// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/zoom.h"

#include "engine/customchromium.h"
#include "settings/settings.h"

#include <QShortcut>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The browser's zoom levels, in per cent.
constexpr std::array<int, 17> ZoomSteps{25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};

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

TZoom::TZoom(QWidget &Window, std::function<TCustomChromium *()> VisiblePane, const QString &SettingsFile)
    : QObject(&Window), FVisiblePane(std::move(VisiblePane)), FSettingsFile(SettingsFile)
{
    setObjectName(QStringLiteral("Zoom"));
    const auto Bind = [this, &Window](const QKeySequence &Keys, int Direction) {
        connect(new QShortcut(Keys, &Window), &QShortcut::activated, this, [this, Direction] { Step(Direction); });
    };
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), 1);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), -1);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_0), 0);
}

void TZoom::AddPane(TCustomChromium *Pane, const char *SettingsKey)
{
    FPanes.push_back({Pane, SettingsKey});
    connect(Pane, &TCustomChromium::wheelZoom, this, [this, Pane](int Direction) {
        if (Pane->Visible())
            Step(Direction);
    });
}

void TZoom::Step(int Direction)
{
    TCustomChromium *Pane = FVisiblePane();
    if (!Pane)
        return;
    const auto Zoomed =
        std::find_if(FPanes.begin(), FPanes.end(), [Pane](const TZoomedPane &Each) { return Each.Pane == Pane; });
    if (Zoomed == FPanes.end())
        return;
    const qreal Factor = NextZoomFactor(Pane->ZoomFactor(), Direction);
    if (qFuzzyCompare(Factor, Pane->ZoomFactor()))
        return;
    Pane->SetZoomFactor(Factor);
    // Kept at once, in a section of its own; a settings file that cannot be written only loses the zoom.
    try {
        TSettingsFile Settings(FSettingsFile);
        Settings.Write(Settings::Zoom(Zoomed->SettingsKey), qRound(Factor * 100));
        Settings.Save();
    } catch (const std::exception &) {}
}

void TZoom::Restore()
{
    const TSettingsFile Settings(FSettingsFile);
    for (const TZoomedPane &Each : FPanes) {
        const int Percent = Settings.Read(Settings::Zoom(Each.SettingsKey));
        // Anything off the scale is left at 100 %.
        if (std::find(ZoomSteps.begin(), ZoomSteps.end(), Percent) != ZoomSteps.end())
            Each.Pane->SetZoomFactor(Percent / 100.0);
    }
}
