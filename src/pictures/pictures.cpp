// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/pictures.h"

#include <QString>

namespace {

QString resourcePath(const char *fileName) { return QStringLiteral(":/pictures/") + QLatin1String(fileName); }

QPixmap loadPixmap(const char *fileName) { return QPixmap(resourcePath(fileName), "PNG"); }

// The icons are handed out in straight ARGB32 so that DimIcon and the window see the same pixels the
// drawing tool wrote, whatever format the PNG reader picked.
QImage loadImage(const char *fileName)
{
    const QImage image(resourcePath(fileName), "PNG");
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

namespace Pictures {

QPixmap Background() { return loadPixmap("background.png"); }
QPixmap DarkBar() { return loadPixmap("darkbar.png"); }
QPixmap ReloadHover() { return loadPixmap("reloadhover.png"); }
QPixmap ReloadGlyph() { return loadPixmap("reload.png"); }
QPixmap CellNormal() { return loadPixmap("cellnormal.png"); }
QPixmap CellSelected() { return loadPixmap("cellselected.png"); }

QImage ServiceIcon(const char *Name)
{
    return loadImage((QLatin1String(Name) + QLatin1String(".png")).toLatin1().constData());
}

QIcon AppIcon() { return QIcon(resourcePath("appicon.png")); }

} // namespace Pictures
