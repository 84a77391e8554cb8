// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/pictures.h"

#include <algorithm>

// Turns an icon into its grey, fainter copy in one pass over the pixels of a converted copy.
QImage DimIcon(const QImage &bright, int opacity)
{
    if (bright.isNull())
        return {};
    const int scale = std::clamp(opacity, 0, 255);

    QImage dimmed = bright.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < dimmed.height(); ++y) {
        // scanLine detaches first, so bright keeps its pixels even if the conversion shared them.
        auto *line = reinterpret_cast<QRgb *>(dimmed.scanLine(y));
        for (int x = 0; x < dimmed.width(); ++x) {
            const QRgb pixel = line[x];
            // Adding 127 rounds to nearest: alpha 128 at opacity 127 gives (16256 + 127) / 255 =
            // 64, where plain division gives 63.
            const int alpha = (qAlpha(pixel) * scale + 127) / 255;
            if (alpha == 0) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // The weights in thousandths add up to 1000, so white stays exactly 255.
            const int grey = (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
            line[x] = qRgba(grey, grey, grey, alpha);
        }
    }
    return dimmed;
}
