// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

// A picture control: draws its picture at its natural size from the top-left corner, never stretched,
// with nothing behind it but what lies beneath; without a picture it is a transparent area that still
// receives the mouse.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *Parent);

    void SetPicture(const QPixmap &Picture);
    const QPixmap &Picture() const { return FPicture; }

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
    QPixmap FPicture;
    bool FPressed = false;
};

// A picture control named Name at Bounds in Parent, showing Picture.
TImage *NewImage(QWidget *Parent, const QString &Name, QRect Bounds, const QPixmap &Picture = {});
