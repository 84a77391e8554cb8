// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "virtualdisplay.h"

#include <QColor>
#include <QImage>
#include <QString>

// How many strongly red pixels (those of a count's badge) a picture of Window on the display On shows; the picture
// is kept as Shot, for a look after the test. 0 when no picture could be taken.
inline int RedPixels(const TVirtualDisplay &On, qulonglong Window, const QString &Shot)
{
    On.Run(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(Window), Shot});
    const QImage Picture(Shot);
    int Red = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QColor C = Picture.pixelColor(X, Y);
            Red += C.red() > 180 && C.green() < 90 && C.blue() < 90;
        }
    return Red;
}
