// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// A picture of width x height (in the window's pixels) at density scale: scale times the pixels each way,
// with that device pixel ratio, so that the drawing code below works in the window's pixels at every density
// and at 1 draws exactly as it did before there were two.
QImage transparentImage(int width, int height, int scale)
{
    // The pixel count grows with the scale while the coordinates don't: 64 x 64 at scale 2 is 128
    // x 128 pixels, still drawn on from 0 to 64.
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    // This has to be set before a painter opens the image, since the painter takes its scaling
    // from it.
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised memory, so without the fill stray pixels would show
    // wherever nothing is painted.
    image.fill(Qt::transparent);
    return image;
}

QImage opaqueImage(int width, int height, QColor colour, int scale)
{
    // The format has no alpha channel, so whatever is painted on it later blends into the colour
    // and leaves no transparent pixels.
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(colour);
    return image;
}

void antialias(QPainter &painter)
{
    // Hints belong to one painter, so each new one needs this call. The bars and cells do without
    // it, as they are filled in whole pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Three passes of a box blur over the alpha channel come close to a Gaussian; enough for a shadow.
void blurAlpha(QImage &image, int radius)
{
    // These are real pixels, with the density already in them, so the radius has to be in real
    // pixels too.
    const int width = image.width();
    const int height = image.height();
    std::vector<int> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The cast holds for formats of 32 bits a pixel; dropShadow passes Format_ARGB32.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y * width + x)] = qAlpha(line[x]);
    }
    const auto at = [&](int x, int y) -> int & { return alpha[static_cast<size_t>(y * width + x)]; };
    // The window takes in the pixel itself and radius pixels on either side: a radius of 2 gives
    // 5.
    const int span = 2 * radius + 1;
    // One buffer serves both directions, so it is as long as the longer side.
    std::vector<int> buffer(static_cast<size_t>(std::max(width, height)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int sum = 0;
                // Pixels outside the image count as zero while the divisor stays the full span, so
                // a shadow that touches the border fades there.
                for (int k = -radius; k <= radius; ++k)
                    sum += (x + k >= 0 && x + k < width) ? at(x + k, y) : 0;
                // Adding half the span rounds to the nearest value instead of down. A lone alpha
                // of 70 with radius 2 becomes (70 + 2) / 5 = 14 in each of five pixels. An average
                // can't exceed its largest input, so the values stay within 0 to 255.
                buffer[static_cast<size_t>(x)] = (sum + span / 2) / span;
            }
            // The row is written back once it is complete, because its later sums still need the
            // old values of earlier pixels.
            for (int x = 0; x < width; ++x)
                at(x, y) = buffer[static_cast<size_t>(x)];
        }
        // The columns read what the rows have just produced; together the two directions make a
        // square blur for far fewer reads than a square window would take.
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += (y + k >= 0 && y + k < height) ? at(x, y + k) : 0;
                buffer[static_cast<size_t>(y)] = (sum + span / 2) / span;
            }
            for (int y = 0; y < height; ++y)
                at(x, y) = buffer[static_cast<size_t>(y)];
        }
    }
    for (int y = 0; y < height; ++y) {
        // Only the alpha survives: the colour is replaced by black, which suits a shadow but makes
        // this unfit for coloured pictures.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, at(x, y));
    }
}

// A soft shadow of shape, dropped below it: it gives the flat icons their footing on the light cells. The
// blur's radius is in the window's pixels, as the offset is: at twice the density it spans twice the pixels.
void dropShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, int blurRadius, int strength)
{
    // The cast is unchecked, so the painter must be working on a QImage. All four callers paint on
    // one, whereas paintAppIcon may be given an SVG generator and therefore uses no shadow.
    const auto *target = static_cast<const QImage *>(painter.device());
    const int scale = qRound(target->devicePixelRatio());
    // The target's width and height are in real pixels already, so they aren't multiplied by the
    // scale again.
    QImage shadow(target->width(), target->height(), QImage::Format_ARGB32);
    shadow.setDevicePixelRatio(scale);
    shadow.fill(Qt::transparent);
    {
        // The inner block ends this painter before blurAlpha reads and rewrites the pixels, which
        // must not happen while a painter is active on them.
        QPainter shadowPainter(&shadow);
        antialias(shadowPainter);
        shadowPainter.translate(offset);
        shadowPainter.fillPath(shape, QColor(0, 0, 0, strength));
    }
    // A radius of 2 becomes 4 pixels at twice the density, a span of 9. Each of the three passes
    // spreads the shadow by one radius, so it reaches at most 6 window pixels beyond the shape at
    // either density.
    blurAlpha(shadow, blurRadius * scale);
    // Both images have the same size and ratio, so the shadow lands pixel on pixel. It goes over
    // whatever is there, so callers draw it before the shape itself.
    painter.drawImage(0, 0, shadow);
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QLinearGradient verticalGradient(qreal top, qreal bottom, QColor upper, QColor lower)
{
    // The two ends are positions in the picture, not fractions of the shape that is filled. Beyond
    // them Qt carries on with the end colours.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, upper);
    gradient.setColorAt(1, lower);
    return gradient;
}

QImage drawBackground(int scale)
{
    constexpr int width = 90;
    constexpr int height = 1080;
    QImage image = opaqueImage(width, height, QColor(0xF0, 0xF0, 0xF0), scale);
    QPainter painter(&image);
    antialias(painter);

    // The band ends at 460 in the same grey that fills the image, so no seam shows where the plain
    // part begins.
    QLinearGradient band(0, 0, 0, 460);
    band.setColorAt(0.00, QColor(0x4A, 0x7B, 0xC8));
    band.setColorAt(0.25, QColor(0x7F, 0xA6, 0xDE));
    band.setColorAt(0.60, QColor(0xC8, 0xD8, 0xEE));
    band.setColorAt(1.00, QColor(0xF0, 0xF0, 0xF0));
    painter.fillRect(QRect(0, 0, width, 460), band);

    // Light diagonal ribbons across the band, fading with it so that the lower strip stays plain.
    QLinearGradient fade(0, 0, 0, 380);
    fade.setColorAt(0, QColor(255, 255, 255, 46));
    fade.setColorAt(1, QColor(255, 255, 255, 0));
    for (int i = 0; i < 4; ++i) {
        // The tops lie at 40, 110, 180 and 250. The lowest ribbon ends at 336 on the left edge,
        // above the 380 where the fade reaches nothing, so no ribbon is cut off visibly.
        const qreal top = 40.0 + 70.0 * i;
        QPainterPath ribbon;
        ribbon.moveTo(0, top + 60);
        ribbon.cubicTo(30, top + 40, 60, top + 10, 90, top);
        // The right end grows from 18 to 30 over the four ribbons, while the left end stays 26
        // high, from top + 60 to top + 86.
        ribbon.lineTo(90, top + 18 + 4 * i);
        ribbon.cubicTo(60, top + 30, 30, top + 62, 0, top + 86);
        ribbon.closeSubpath();
        painter.fillPath(ribbon, fade);
    }
    return image;
}

QImage drawDarkBar(int scale)
{
    QImage image = opaqueImage(1920, 30, QColor(0x2D, 0x2D, 0x2D), scale);
    QPainter painter(&image);
    // The last two rows are edge lines in darker shades. Whole-pixel rectangles keep them sharp,
    // and at scale 2 each covers two pixel rows.
    painter.fillRect(QRect(0, 28, 1920, 1), QColor(0x26, 0x26, 0x26));
    painter.fillRect(QRect(0, 29, 1920, 1), QColor(0x09, 0x09, 0x09));
    return image;
}

QImage drawReloadHover(int scale)
{
    QImage image = opaqueImage(30, 30, QColor(0x4C, 0x4C, 0x4C), scale);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 29, 30, 1), Qt::black);
    return image;
}

QImage drawReloadGlyph(int scale)
{
    // The glyph has a transparent ground, so the same picture can lie over the bar and over the
    // hover square.
    QImage image = transparentImage(30, 30, scale);
    QPainter painter(&image);
    antialias(painter);

    const QPointF centre(15, 15);
    constexpr qreal radius = 7.5;
    // Qt measures these angles counter-clockwise from three o'clock. From 60 the arc runs 290
    // degrees to 350, which leaves a gap of 70 in front of the head.
    constexpr qreal startDegrees = 60; // the arrow's head, upper right
    constexpr qreal spanDegrees = 290; // counter-clockwise round to just short of the head
    const QColor glyph(0xF4, 0xF4, 0xF4);

    QPainterPath arc;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Without this move the path would begin at the origin, and arcTo would first draw a line from
    // there to the circle.
    arc.arcMoveTo(circle, startDegrees);
    arc.arcTo(circle, startDegrees, spanDegrees);
    // The flat cap ends the stroke exactly at the arc's ends, so nothing sticks out past the
    // arrow's head.
    painter.setPen(QPen(glyph, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(arc);

    // The head sits at the start of the arc and points along it, clockwise.
    const qreal angle = qDegreesToRadians(startDegrees);
    // The sine is subtracted because y grows downwards on the screen. At 60 degrees the point is
    // about (18.75, 8.5), to the upper right of the centre.
    const QPointF tip(centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle));
    const QPointF along(std::sin(angle), std::cos(angle)); // clockwise tangent in screen coordinates
    const QPointF outward(std::cos(angle), -std::sin(angle));
    QPainterPath head;
    // The point lies 3.2 ahead of the arc's start and the base 2.2 behind it, so the head covers
    // the stroke's blunt end. At 7.2 across it is over three times as wide as the stroke.
    head.moveTo(tip + along * 3.2);
    head.lineTo(tip - along * 2.2 + outward * 3.6);
    head.lineTo(tip - along * 2.2 - outward * 3.6);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(head, glyph);
    return image;
}

QImage drawCell(QColor inside, int scale)
{
    QImage image = opaqueImage(90, 100, inside, scale);
    QPainter painter(&image);
    const QColor border(0xE5, 0xE5, 0xE5);
    // The lines run along the bottom and the right side only, so cells set next to each other show
    // one line between them, not two.
    painter.fillRect(QRect(0, 99, 90, 1), border);
    painter.fillRect(QRect(89, 0, 1, 100), border);
    return image;
}

QImage drawMailIcon(int scale)
{
    QImage image = transparentImage(64, 64, scale);
    QPainter painter(&image);
    antialias(painter);

    const QRectF body(6, 14, 52, 38);
    const QPainterPath envelope = roundedRect(body, 6);
    // The shadow comes first, as it would otherwise darken the body drawn next.
    dropShadow(painter, envelope, QPointF(0, 2), 2, 70);

    painter.fillPath(envelope,
                     verticalGradient(body.top(), body.bottom(), QColor(0xEF, 0x66, 0x52), QColor(0xD9, 0x46, 0x34)));
    // The clip stays on for the rest of the picture, so every later stroke is cut to the rounded
    // body; the shadow, which lies partly outside, had to be drawn before it.
    painter.setClipPath(envelope);

    // The folds of the front: two side flaps and the bottom one, a shade darker than the body.
    QPainterPath folds;
    folds.moveTo(body.left(), body.bottom());
    // The folds meet at y 34 and the flap's tip comes down to 37, so the flap drawn afterwards
    // hides the point where they join.
    folds.lineTo(body.center().x(), body.top() + 20);
    folds.lineTo(body.right(), body.bottom());
    painter.setPen(QPen(QColor(0xB8, 0x34, 0x25, 150), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(folds);

    // The closed top flap, lighter, with a pale edge.
    QPainterPath flap;
    // The flap starts one unit outside the body on both sides, and the clip trims it, so no sliver
    // of the body shows at the upper corners.
    flap.moveTo(body.left() - 1, body.top());
    flap.lineTo(body.center().x(), body.top() + 23);
    flap.lineTo(body.right() + 1, body.top());
    flap.closeSubpath();
    painter.fillPath(flap,
                     verticalGradient(body.top(), body.top() + 23, QColor(0xF8, 0x8C, 0x78), QColor(0xF2, 0x74, 0x60)));
    QPainterPath flapEdge;
    flapEdge.moveTo(body.left(), body.top() + 1);
    flapEdge.lineTo(body.center().x(), body.top() + 23);
    flapEdge.lineTo(body.right(), body.top() + 1);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(flapEdge);
    return image;
}

QImage drawCalendarIcon(int scale)
{
    QImage image = transparentImage(64, 64, scale);
    QPainter painter(&image);
    antialias(painter);

    const QColor blue(0x3C, 0x7B, 0xE0);
    const QRectF page(8, 10, 48, 48);
    const QPainterPath sheet = roundedRect(page, 7);
    dropShadow(painter, sheet, QPointF(0, 2), 2, 70);

    painter.fillPath(sheet, QColor(0xFF, 0xFF, 0xFF));
    // The clip is wanted for the coloured band alone. It is undone before the rings are drawn,
    // since they start at y 5, above the page's top at 10.
    painter.save();
    painter.setClipPath(sheet);
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), 15),
                     verticalGradient(page.top(), page.top() + 15, QColor(0x4A, 0x89, 0xEA), blue));
    painter.restore();
    painter.setPen(QPen(QColor(0xC6, 0xD2, 0xE4), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Moving the outline in by half its width puts the stroke wholly inside the page, and the
    // corner radius shrinks by the same half, from 7 to 6.5.
    painter.drawPath(roundedRect(page.adjusted(0.5, 0.5, -0.5, -0.5), 6.5));

    // Two binder rings over the band.
    painter.setPen(Qt::NoPen);
    // The rings cover 20 to 25 and 39 to 44, both 12 away from the middle at 32 on their outer
    // sides.
    for (const qreal x : {20.0, 39.0}) {
        painter.setBrush(QColor(0x25, 0x52, 0x9C));
        painter.drawRoundedRect(QRectF(x, 5, 5, 11), 2.5, 2.5);
        painter.setBrush(QColor(255, 255, 255, 90));
        painter.drawRoundedRect(QRectF(x + 1, 6, 1.6, 8), 0.8, 0.8);
    }

    // The date, drawn as an outline so that it is antialiased like the rest of the picture.
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels doesn't depend on the screen's resolution, as one in points would. If the
    // family isn't installed, Qt takes another, and the digits look different but are still
    // centred below.
    font.setPixelSize(25);
    font.setBold(true);
    QPainterPath date;
    date.addText(0, 0, font, QStringLiteral("17"));
    // These are the bounds of the outlines themselves, without the font's line spacing, so the
    // digits are centred by what is seen.
    const QRectF bounds = date.boundingRect();
    // The middle of the page below the 15-high band: x 32 and y 10 + 15 + 33 / 2 = 41.5.
    const QPointF target(page.center().x(), page.top() + 15 + (page.height() - 15) / 2.0);
    date.translate(target - bounds.center());
    painter.fillPath(date, QColor(0x2F, 0x3B, 0x4C));
    return image;
}

QImage drawContactsIcon(int scale)
{
    QImage image = transparentImage(64, 64, scale);
    QPainter painter(&image);
    antialias(painter);

    const QRectF disc(6, 6, 52, 52);
    QPainterPath badge;
    badge.addEllipse(disc);
    dropShadow(painter, badge, QPointF(0, 2), 2, 70);

    // The light centre sits up and to the left of the disc's own at (32, 32). The disc's farthest
    // point is about 42 from it, within the radius of 48, so the shade deepens right up to the
    // edge.
    QRadialGradient shade(QPointF(24, 18), 48);
    shade.setColorAt(0, QColor(0xA0, 0x76, 0xE6));
    shade.setColorAt(1, QColor(0x7A, 0x4C, 0xCB));
    painter.fillPath(badge, shade);

    // The shoulders' ellipse reaches down to 75, far below the disc, and the clip gives them the
    // disc's round lower edge.
    painter.setClipPath(badge);
    const QColor person(0xFF, 0xFF, 0xFF, 245);
    QPainterPath shoulders;
    shoulders.addEllipse(QPointF(32, 58), 19, 17);
    painter.fillPath(shoulders, person);
    painter.setPen(Qt::NoPen);
    painter.setBrush(person);
    // The head ends at 36 and the shoulders begin at 41, which leaves a strip of the badge as the
    // neck.
    painter.drawEllipse(QPointF(32, 26), 9.5, 10);
    return image;
}

QImage drawTasksIcon(int scale)
{
    QImage image = transparentImage(64, 64, scale);
    QPainter painter(&image);
    antialias(painter);

    const QColor green(0x2F, 0xA3, 0x6B);
    const QRectF board(11, 8, 42, 52);
    const QPainterPath clipboard = roundedRect(board, 7);
    dropShadow(painter, clipboard, QPointF(0, 2), 2, 70);
    painter.fillPath(clipboard, verticalGradient(board.top(), board.bottom(), QColor(0x3C, 0xB8, 0x7B), green));

    const QRectF paper(16, 15, 32, 40);
    // The sheet leaves 5 of the board free on the left, on the right and below it, and 7 above it,
    // where the clip reaches down to 13.
    painter.fillPath(roundedRect(paper, 3.5), QColor(0xFF, 0xFF, 0xFF));

    // The clip across the top edge of the board.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x6E, 0x48));
    painter.drawRoundedRect(QRectF(23, 4, 18, 9), 3.5, 3.5);
    painter.setBrush(QColor(0x17, 0x5A, 0x3A));
    painter.drawRoundedRect(QRectF(28.5, 6, 7, 2.5), 1.2, 1.2);

    // Three items: two ticked off, the last still open.
    for (int row = 0; row < 3; ++row) {
        // The rows are centred on 23.5, 35.5 and 47.5; the box reaches 4 above and below that
        // line, and the text stroke runs along it.
        const qreal y = paper.top() + 8.5 + 12.0 * row;
        const QRectF box(20, y - 4, 8, 8);
        const bool done = row < 2;
        if (done) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(green);
            painter.drawRoundedRect(box, 2, 2);
            QPainterPath tick;
            tick.moveTo(box.left() + 1.8, box.top() + 4.2);
            tick.lineTo(box.left() + 3.5, box.top() + 5.9);
            tick.lineTo(box.left() + 6.4, box.top() + 2.3);
            painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        } else {
            painter.setPen(QPen(QColor(0x9A, 0xA5, 0xB1), 1.4));
            painter.setBrush(Qt::NoBrush);
            // The outline moves in by half the pen's 1.4, so an open box takes up the same 8 x 8
            // as a filled one.
            painter.drawRoundedRect(box.adjusted(0.7, 0.7, -0.7, -0.7), 1.6, 1.6);
        }
        // Both branches leave another pen behind, so the text line sets its own in each row.
        painter.setPen(
            QPen(done ? QColor(0xB5, 0xBE, 0xC8) : QColor(0x8A, 0x96, 0xA3), 2.6, Qt::SolidLine, Qt::RoundCap));
        // The lines end at 43, 39 and 42, unequal like real entries. The round caps add 1.3 at
        // each end, which still stays clear of the box and of the paper's edge.
        painter.drawLine(QPointF(32, y), QPointF(done ? 43.0 - 4.0 * row : 42.0, y));
    }
    return image;
}

// The application's icon, drawn on a 48 x 48 grid: the window's icon, and at every size on the desktop.
constexpr int appIconGrid = 48;

// Draws in units of the 48 grid and leaves scaling and render hints to the caller, so drawAppIcon
// and drawScalableIcon share one drawing. The painter may belong to an image or to an SVG
// generator, so nothing here may depend on pixels.
void paintAppIcon(QPainter &painter)
{
    const QRectF tile(2, 2, 44, 44);
    const QPainterPath square = roundedRect(tile, 10);
    painter.fillPath(square,
                     verticalGradient(tile.top(), tile.bottom(), QColor(0x4A, 0x86, 0xE0), QColor(0x23, 0x52, 0xA8)));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Drawn half a unit inside the tile with the radius reduced to match, so the pale rim doesn't
    // spill over the edge.
    painter.drawPath(roundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 9.5));

    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor navy(0x23, 0x52, 0xA8);

    // The vane: an arrow that points downwind, turning on a short pole that rises from the envelope.
    painter.setPen(QPen(white, 2.0, Qt::SolidLine, Qt::RoundCap));
    // The pole goes down to 22, one unit into the envelope that starts at 21, so no gap opens
    // between them at small sizes.
    painter.drawLine(QPointF(24, 13), QPointF(24, 22));
    painter.setPen(QPen(white, 1.8, Qt::SolidLine, Qt::RoundCap));
    // The shaft ends at 33, inside the head that begins at 31.5, and starts within the tail, so
    // both of its ends are hidden.
    painter.drawLine(QPointF(13, 13), QPointF(33, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(white);
    painter.drawEllipse(QPointF(24, 13), 2.2, 2.2);
    QPainterPath arrowHead;
    arrowHead.moveTo(37.5, 13);
    arrowHead.lineTo(31.5, 9.2);
    arrowHead.lineTo(31.5, 16.8);
    arrowHead.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(arrowHead, white);
    QPainterPath tail;
    tail.moveTo(10, 9);
    tail.lineTo(14.5, 9);
    tail.lineTo(17, 13);
    tail.lineTo(14.5, 17);
    tail.lineTo(10, 17);
    // This last point lies inward of the two left corners and cuts the notch into the tail.
    tail.lineTo(12.5, 13);
    tail.closeSubpath();
    painter.fillPath(tail, white);

    // The envelope.
    const QRectF body(9, 21, 30, 20);
    painter.fillPath(roundedRect(body, 3), white);
    QPainterPath flap;
    // The flap is left open at the top, as it is only stroked: two navy lines that meet at y 32.
    flap.moveTo(body.left() + 1.5, body.top() + 1.5);
    flap.lineTo(body.center().x(), body.top() + 11);
    flap.lineTo(body.right() - 1.5, body.top() + 1.5);
    painter.setPen(QPen(navy, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(flap);
}

QImage drawAppIcon(int size)
{
    QImage image = transparentImage(size, size, 1);
    QPainter painter(&image);
    antialias(painter);
    // The cast keeps the division from being done in whole numbers, where 32 / 48 would be 0 and
    // the drawing would vanish. At 24 the factor is 0.5, and a pen of 2 comes out one pixel wide.
    painter.scale(qreal(size) / appIconGrid, qreal(size) / appIconGrid);
    paintAppIcon(painter);
    return image;
}

} // namespace

// Gives 21 pictures: ten for the window at two densities each, and the application's icon once, at
// its grid size.
std::vector<Artwork> drawAllPictures()
{
    // Each picture of the window is drawn twice from the same code: as designed, and afresh at twice the
    // pixels ("NAME@2x.png") for screens of twice the density, where scaling the first up would blur it.
    const std::vector<std::pair<QString, std::function<QImage(int)>>> window{
        {QStringLiteral("background"), drawBackground},
        {QStringLiteral("darkbar"), drawDarkBar},
        {QStringLiteral("reloadhover"), drawReloadHover},
        {QStringLiteral("reload"), drawReloadGlyph},
        {QStringLiteral("cellnormal"), [](int scale) { return drawCell(QColor(0xF5, 0xF5, 0xF5), scale); }},
        {QStringLiteral("cellselected"), [](int scale) { return drawCell(QColor(0xFF, 0xFF, 0xFF), scale); }},
        {QStringLiteral("mail"), drawMailIcon},
        {QStringLiteral("calendar"), drawCalendarIcon},
        {QStringLiteral("contacts"), drawContactsIcon},
        {QStringLiteral("tasks"), drawTasksIcon},
    };
    std::vector<Artwork> pictures;
    for (const auto &[name, draw] : window) {
        pictures.push_back({name + QStringLiteral(".png"), draw(1)});
        pictures.push_back({name + QStringLiteral("@2x.png"), draw(2)});
    }
    pictures.push_back({QStringLiteral("appicon.png"), drawAppIcon(appIconGrid)});
    return pictures;
}

std::vector<Artwork> drawDesktopIcons()
{
    std::vector<Artwork> icons;
    // Each size is painted anew from the shapes, not scaled from another picture, and is named
    // after its size: 48 gives postvane-48.png.
    for (const int size : desktopIconSizes)
        icons.push_back({QStringLiteral("postvane-%1.png").arg(size), drawAppIcon(size)});
    return icons;
}

QByteArray drawScalableIcon()
{
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(appIconGrid, appIconGrid));
    // The view box equals the size, so one unit of the drawing is one unit of the document and
    // paintAppIcon needs no scaling here.
    generator.setViewBox(QRect(0, 0, appIconGrid, appIconGrid));
    generator.setTitle(QStringLiteral("TORVEN Postvane"));
    generator.setDescription(QStringLiteral("The application icon of TORVEN Postvane"));
    QPainter painter(&generator);
    antialias(painter);
    paintAppIcon(painter);
    // The generator completes the document when painting ends, so the buffer must not be read
    // before this.
    painter.end();
    // The generator gives the document's size in millimetres; an icon is measured in its own units.
    static const QRegularExpression physicalSize(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    // One argument fills both %1 places, so the tag then starts with width and height of 48. If
    // the tag were written differently, the pattern would not match and the text would stay as it
    // is.
    QString document = QString::fromUtf8(svg.data())
                           .replace(physicalSize, QStringLiteral("<svg width=\"%1\" height=\"%1\"").arg(appIconGrid));
    // An XML declaration must be the first thing in a document, so the licence comment goes right
    // after it; the 3 added below is the length of the text searched for. Without a declaration
    // nothing is inserted.
    const qsizetype afterDeclaration = document.indexOf(QStringLiteral("?>\n"));
    if (afterDeclaration >= 0)
        document.insert(afterDeclaration + 3, QLatin1String(spdxComment));
    return document.toUtf8();
}
