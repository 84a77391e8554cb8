// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The main window's pictures, loaded from the resources compiled into the program. A picture that
// cannot be loaded comes back null, which the window shows as nothing.
namespace Pictures {

QPixmap Background();   // 90 x 1080 decorative strip behind the signed-out window
QPixmap DarkBar();      // 1920 x 30 top bar
QPixmap ReloadHover();  // 30 x 30 hover mark behind the reload glyph
QPixmap ReloadGlyph();  // 30 x 30 reload arrow, light on transparent
QPixmap CellNormal();   // 90 x 100 menu cell background
QPixmap CellSelected(); // 90 x 100 background of the selected menu cell

// The bright icon of a service named Name ("mail": mail.png), 64 x 64 with soft edges; the dimmed one is made
// from it by DimIcon.
QImage ServiceIcon(const char *Name);

QIcon AppIcon(); // 48 x 48 application icon

} // namespace Pictures

// The dimmed look of a service icon, in non-premultiplied ARGB32.
//
// Each pixel becomes grey by its luminance with the ITU-R BT.601 weights,
//   grey = round(0.299 R + 0.587 G + 0.114 B),
// and its opacity is scaled by opacity/255,
//   alpha' = round(alpha * opacity / 255),
// both rounding to nearest, half up (the grey is computed exactly in thousandths; the alpha can never fall
// half-way because 255 is odd). So an opaque pixel gets alpha 127 for opacity 127 and 200 for 200, and
// white stays 255. A pixel whose new alpha is 0 (fully transparent to begin with, or too faint to survive
// the scaling) becomes transparent black, so the result does not depend on colours nobody can see.
// The arithmetic is done on straight (non-premultiplied) values whatever the format of bright. An opacity
// outside 0..255 is clamped to that range; a null image gives a null image.
QImage DimIcon(const QImage &bright, int opacity);
