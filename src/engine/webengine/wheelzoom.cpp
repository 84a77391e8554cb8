// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/wheelzoom.h"

#include <QChildEvent>
#include <QWheelEvent>
#include <QWidget>

TWheelZoom::TWheelZoom(QWidget *View, std::function<void(int Direction)> OnZoom)
    : QObject(View), FOnZoom(std::move(OnZoom))
{
    Watch(View);
}

void TWheelZoom::Watch(QObject *Object)
{
    // The page's own widget is made by the engine, sometimes long after the view: watch every widget
    // below the view, present and future.
    Object->installEventFilter(this);
    for (QObject *Child : Object->children())
        if (Child->isWidgetType())
            Watch(Child);
}

bool TWheelZoom::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::ChildAdded) {
        if (QObject *Child = static_cast<QChildEvent *>(Event)->child(); Child->isWidgetType())
            Watch(Child);
    } else if (Event->type() == QEvent::Wheel) {
        auto *Wheel = static_cast<QWheelEvent *>(Event);
        if (Wheel->modifiers() & Qt::ControlModifier) {
            // One step per notch of a wheel (120 eighths of a degree).
            constexpr int Notch = 120;
            FPendingDelta += Wheel->angleDelta().y();
            while (qAbs(FPendingDelta) >= Notch) {
                const int Direction = FPendingDelta > 0 ? 1 : -1;
                FPendingDelta -= Direction * Notch;
                FOnZoom(Direction);
            }
            Wheel->accept();
            return true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}
