// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

// One picture of the main window, as the drawing tool makes it.
struct Artwork
{
    QString fileName;
    QImage image;
};

// The licence comment that heads the files the tool writes in XML (pictures.qrc, the SVG icon). Its tags are
// split so that licence scanners do not take them for this file's own.
inline constexpr char spdxComment[] = "<!-- SPDX-"
                                      "FileCopyrightText: 2026 TORVEN -->\n"
                                      "<!-- SPDX-"
                                      "License-Identifier: GPL-3.0-or-later -->\n";

// Draws every picture of the main window, in the order they are listed in pictures.qrc: each one as
// designed ("NAME.png") and drawn afresh at twice the pixels ("NAME@2x.png"), then the application icon.
std::vector<Artwork> drawAllPictures();

// A sheet showing every picture, the menu cells with their bright and dimmed icons, and the icons enlarged,
// for checking the drawings by eye.
QImage drawContactSheet(const std::vector<Artwork> &pictures);

// The sizes, in pixels, of the application icon's pictures for the desktop's icon theme.
inline constexpr std::array<int, 7> desktopIconSizes{16, 24, 32, 48, 64, 128, 256};

// The application icon for the desktop, the drawing of appicon.png at every size of desktopIconSizes
// ("postvane-<size>.png"), and the same drawing as an SVG document.
std::vector<Artwork> drawDesktopIcons();
QByteArray drawScalableIcon();
