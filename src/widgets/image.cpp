// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/image.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *Parent) : QWidget(Parent) { setMouseTracking(true); }

void TImage::SetPicture(const QPixmap &Picture) { SetPicture(TPicture(Picture)); }

void TImage::SetPicture(const TPicture &Picture)
{
    FPicture = Picture;
    FShown = {};
    FShownRatio = 0;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (FPicture.At1x().isNull())
        return;
    // The ratio is asked at each paint, since the window may have moved to a screen of another density.
    const qreal Ratio = devicePixelRatioF();
    if (Ratio != FShownRatio) {
        FShown = FPicture.ForRatio(Ratio);
        FShownRatio = Ratio;
    }
    QPainter Painter(this);
    Painter.drawPixmap(0, 0, FShown);
}

void TImage::mousePressEvent(QMouseEvent *Event) { FPressed = Event->button() == Qt::LeftButton; }

void TImage::mouseReleaseEvent(QMouseEvent *Event)
{
    // A click is a left press and release both inside the control.
    const bool Click = FPressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    FPressed = false;
    if (Click && OnClick)
        OnClick(this);
}

void TImage::mouseDoubleClickEvent(QMouseEvent *)
{
    // A double click is a click followed by a double click, not a second click: the press that made it a
    // double click (and the release after it) clicks nothing.
    FPressed = false;
}

void TImage::mouseMoveEvent(QMouseEvent *Event)
{
    if (OnMouseMove) {
        const QPoint At = Event->position().toPoint();
        OnMouseMove(this, Event->modifiers(), At.x(), At.y());
    }
}

void TImage::leaveEvent(QEvent *)
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

TImage *NewImage(QWidget *Parent, const QString &Name, QRect Bounds, const TPicture &Picture)
{
    auto *Image = new TImage(Parent);
    Image->setObjectName(Name);
    Image->setGeometry(Bounds);
    Image->SetPicture(Picture);
    return Image;
}
