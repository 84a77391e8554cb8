// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Takes Ctrl and the mouse wheel over a view, its page's widgets included, away from the engine (which
// zooms in steps of its own) and reports the direction instead: +1 to zoom in, -1 to zoom out.
class TWheelZoom final : public QObject
{
public:
    TWheelZoom(QWidget *View, std::function<void(int Direction)> OnZoom);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Watch(QObject *Object);

    std::function<void(int)> FOnZoom;
    int FPendingDelta = 0; // wheel angle not yet worth a step (fine-grained wheels and touchpads)
};
