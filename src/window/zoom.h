// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class TCustomChromium;

// The zoom of the window's panes: Ctrl+plus, Ctrl+minus and Ctrl+0 (and Ctrl with the wheel over a pane) step
// the visible pane's zoom along the browser's scale; each application's zoom is kept in the settings file at
// once, under its settings key, and given back to its pane when the window is made (Restore).
class TZoom final : public QObject
{
    Q_OBJECT

public:
    TZoom(QWidget &Window, std::function<TCustomChromium *()> VisiblePane, const QString &SettingsFile);

    void AddPane(TCustomChromium *Pane, const char *SettingsKey);
    // Every pane's zoom as the settings file keeps it; anything off the scale is left at 100 %.
    void Restore();
    // The visible pane's zoom: +1 a step in, -1 a step out, 0 back to 100 %.
    void Step(int Direction);

private:
    struct TZoomedPane
    {
        TCustomChromium *Pane;
        const char *SettingsKey;
    };
    std::function<TCustomChromium *()> FVisiblePane;
    const QString FSettingsFile;
    std::vector<TZoomedPane> FPanes;
};

// The zoom factor a step away from Factor in Direction (+1 in, -1 out) on the browser's scale, 25 % to
// 500 %; 1.0 for Direction 0.
qreal NextZoomFactor(qreal Factor, int Direction);
