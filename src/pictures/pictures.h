// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <memory>

// A picture as designed, with its drawing for screens of twice the density: At1x is the picture as the
// window's layout gives it, At2x (null where there is none) the same picture drawn afresh at twice the
// pixels each way, with a device pixel ratio of 2, so that both cover the same area of the window.
//
// The drawing for twice the density can be made when it is first asked for (Deferred): At2x, or ForRatio
// above 1, makes it then and keeps it from then on for the picture and every copy of it, so that a window
// that is only ever painted at one device pixel per window pixel never holds it.
class TPicture
{
public:
    TPicture() = default;
    // A picture whose drawing for twice the density is at hand (or, null, does not exist).
    TPicture(QPixmap At1x, QPixmap At2x = {});
    // A picture whose drawing for twice the density Make2x makes, once, when it is first asked for.
    static TPicture Deferred(QPixmap At1x, std::function<QPixmap()> Make2x);

    const QPixmap &At1x() const { return FAt1x; }
    QPixmap At2x() const;
    // Whether the picture holds a drawing for twice the density now: it was given one, or one has been made.
    bool Holds2x() const { return FTwice && !FTwice->Made.isNull(); }

    // What to draw on a device of Ratio device pixels per window pixel: At1x up to 1 (and wherever there is
    // no At2x), At2x at 2, and at any other ratio above 1 At2x scaled smoothly to that ratio's pixels (which
    // loses less than enlarging At1x would), with the ratio set so that it covers the same area.
    QPixmap ForRatio(qreal Ratio) const;

private:
    struct TTwice
    {
        std::function<QPixmap()> Make; // empty once made
        QPixmap Made;
    };

    QPixmap FAt1x;
    // Shared by the copies, so that the drawing is made once for all of them.
    std::shared_ptr<TTwice> FTwice;
};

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

// The pictures above with their drawings for twice the density, as the window shows them; the drawings for
// twice the density are loaded when first asked for.
TPicture SharpBackground();
TPicture SharpDarkBar();
TPicture SharpReloadHover();
TPicture SharpReloadGlyph();
TPicture SharpCellNormal();
TPicture SharpCellSelected();
// The bright icon of a service drawn for twice the density ("mail": mail@2x.png), 128 x 128 at a device pixel
// ratio of 2, in straight ARGB32 as ServiceIcon.
QImage ServiceIcon2x(const char *Name);
// A service's icon at both densities, bright, or dimmed by DimIcon to Opacity; the drawing for twice the
// density is loaded (and dimmed) when first asked for.
TPicture SharpServiceIcon(const char *Name);
TPicture SharpDimmedServiceIcon(const char *Name, int Opacity);

// The application icon drawn from its scalable (SVG) drawing at whatever size and density it is asked for:
// the window's icon and the tray's. Its available sizes are the drawing's own, 48 x 48, first, then the
// sizes of the desktop's icon theme from 16 to 256, each drawn afresh.
QIcon ScalableAppIcon();

// A pixmap an icon engine of ours drew, in Mode: the normal one as it is, a disabled or selected look as the
// style makes it for any other icon (where the program has a style).
QPixmap IconInMode(const QPixmap &Pixmap, QIcon::Mode Mode);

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
