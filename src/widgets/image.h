// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pictures/pictures.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

// A picture control: draws its picture at its natural size from the top-left corner, never stretched,
// with nothing behind it but what lies beneath; without a picture it is a transparent area that still
// receives the mouse. On a screen of more than one device pixel per window pixel it draws the picture's
// drawing for twice the density, where it has one (TPicture::ForRatio), over the same area; that drawing is
// made at the first paint that needs it, never on a screen of one device pixel per window pixel.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *Parent);

    void SetPicture(const QPixmap &Picture);
    void SetPicture(const TPicture &Picture);
    const QPixmap &Picture() const { return FPicture.At1x(); }
    // The drawing for twice the density, made now if it has not been yet.
    QPixmap Picture2x() const { return FPicture.At2x(); }
    // Whether the drawing for twice the density is held now (given, or made for a paint or for Picture2x).
    bool Holds2x() const { return FPicture.Holds2x(); }

    std::function<void(QObject *Sender)> OnClick;
    std::function<void(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
    std::function<void(QObject *Sender)> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    TPicture FPicture;
    QPixmap FShown; // FPicture for the ratio last painted at
    qreal FShownRatio = 0;
    bool FPressed = false;
};

// A picture control named Name at Bounds in Parent, showing Picture.
TImage *NewImage(QWidget *Parent, const QString &Name, QRect Bounds, const TPicture &Picture = {});
