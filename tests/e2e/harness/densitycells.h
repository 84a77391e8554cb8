// SPDX-FileCopyrightText: 2027 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pictures/pictures.h"
#include "window/applications.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <optional>

// The side menu's cell of App at twice the density as the signed-in look with the mail shown draws it: the icon's
// square down to the label (Area, in window pixels, is set to it), over the cell's background, selected and
// bright for the mail, the others dimmed.
inline QImage CellAtTwiceTheDensity(const TServiceApp &App, QRect &Area)
{
    Area = QRect(App.Cell.IconAt, QSize(64, App.Cell.LabelBounds.top() - App.Cell.IconAt.y()));
    const bool Selected = &App == &ServiceApps().front();
    const TPicture Cell = Selected ? Pictures::SharpCellSelected() : Pictures::SharpCellNormal();
    const QImage Icon = Selected ? Pictures::ServiceIcon2x(App.Picture)
                                 : DimIcon(Pictures::ServiceIcon2x(App.Picture), App.Cell.DimmedOpacity);
    QImage Expected(Area.size() * 2, QImage::Format_RGB32);
    Expected.setDevicePixelRatio(2);
    QPainter Painter(&Expected);
    Painter.translate(-Area.topLeft());
    Painter.drawPixmap(App.Cell.Bounds.topLeft(), Cell.At2x());
    Painter.drawImage(App.Cell.IconAt, Icon);
    return Expected;
}

// Where the side menu's top-left corner is in Shot (device pixels), found by the mail cell's picture at twice
// the density; null where it is not there.
inline std::optional<QPoint> FindSideMenuAtTwiceTheDensity(const QImage &Shot)
{
    QRect Area;
    const QImage Mail = CellAtTwiceTheDensity(ServiceApps().front(), Area);
    const QImage Seen = Shot.convertToFormat(QImage::Format_RGB32);
    // the block of the picture with the most colours: flat parts of it would match in many places
    QPoint Probe;
    qsizetype MostColours = 0;
    for (int Y = 0; Y + 16 <= Mail.height(); Y += 4)
        for (int X = 0; X + 16 <= Mail.width(); X += 4) {
            QSet<QRgb> Colours;
            for (int Dy = 0; Dy < 16; ++Dy)
                for (int Dx = 0; Dx < 16; ++Dx)
                    Colours.insert(Mail.pixel(X + Dx, Y + Dy));
            if (Colours.size() > MostColours) {
                MostColours = Colours.size();
                Probe = QPoint(X, Y);
            }
        }
    const auto Matches = [&](int X, int Y) {
        for (int Dy = 0; Dy < 16; ++Dy)
            for (int Dx = 0; Dx < 16; ++Dx)
                if (Seen.pixel(X + Dx, Y + Dy) != Mail.pixel(Probe.x() + Dx, Probe.y() + Dy))
                    return false;
        return true;
    };
    for (int Y = 0; Y + 16 <= Seen.height(); ++Y)
        for (int X = 0; X + 16 <= Seen.width(); ++X)
            if (Seen.pixel(X, Y) == Mail.pixel(Probe) && Matches(X, Y))
                return QPoint(X, Y) - Probe - Area.topLeft() * 2;
    return std::nullopt;
}

// What differs between the side menu's cells in Shot, a picture of the screen at twice the density whose side
// menu's top-left corner is at device pixel Menu, and the cells' pictures for twice the density, in the signed-in
// look with the mail shown; empty when nothing does.
inline QString CellsAtTwiceTheDensity(const QImage &Shot, QPoint Menu)
{
    if (Shot.isNull())
        return QStringLiteral("no screenshot");
    QStringList Problems;
    for (const TServiceApp &App : ServiceApps()) {
        QRect Area;
        const QImage Expected = CellAtTwiceTheDensity(App, Area);
        const QImage Seen =
            Shot.copy(QRect(Menu + Area.topLeft() * 2, Area.size() * 2)).convertToFormat(QImage::Format_RGB32);
        int Differing = 0;
        int Most = 0;
        QPoint First(-1, -1);
        for (int Y = 0; Y < Expected.height(); ++Y)
            for (int X = 0; X < Expected.width(); ++X) {
                const QRgb A = Seen.pixel(X, Y), B = Expected.pixel(X, Y);
                if (A == B)
                    continue;
                ++Differing;
                if (First.x() < 0)
                    First = QPoint(X, Y);
                Most = std::max({Most, std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                                 std::abs(qBlue(A) - qBlue(B))});
            }
        if (Differing != 0)
            Problems << QStringLiteral("%1: %2 pixels differ, by up to %3, the first at %4,%5")
                            .arg(QLatin1String(App.Id))
                            .arg(Differing)
                            .arg(Most)
                            .arg(First.x())
                            .arg(First.y());
    }
    return Problems.join(QStringLiteral("; "));
}
