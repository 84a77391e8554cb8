// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/pictures.h"

#include <QColor>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <QtMath>
#include <cmath>
#include <functional>

// QTest keeps the cells of a data table by their meta-type, so declaring these two function types
// lets a row carry the way to make a picture instead of the finished picture.
Q_DECLARE_METATYPE(std::function<QImage()>)
Q_DECLARE_METATYPE(std::function<TPicture()>)

namespace {

using Loader = std::function<QImage()>;

// The returned function loads nothing until the test body calls it. Its result has straight (not
// premultiplied) alpha, so a test reads each pixel's own colour whatever its opacity.
Loader fromPixmap(QPixmap (*load)())
{
    return [load] { return load().toImage().convertToFormat(QImage::Format_ARGB32); };
}

// The parameter is a plain function pointer, so a lambda passed here must capture nothing. That is
// why the rows below write the icon's name inside each lambda.
Loader fromImage(QImage (*load)())
{
    return [load] { return load().convertToFormat(QImage::Format_ARGB32); };
}

using PictureLoader = std::function<TPicture()>;

// For pixmaps already at hand. convertToFormat() keeps the device pixel ratio, so the image of a
// picture at twice the density still has ratio 2.
QImage straight(const QPixmap &pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

// The mean difference of two images of one size, per channel (alpha included), in 0..255.
double meanDifference(const QImage &a, const QImage &b)
{
    // The loops run over a's size, so b must be at least as large. Callers bring both images to
    // one size first, by halved() or scaled().
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    // The 4.0 counts the channels and keeps the division in floating point. If one pixel of a 2 x
    // 2 image differs by 255 in alpha alone, the mean is 255 / 16, about 15.9. An empty image
    // gives 0 / 0, a NaN that fails the limits its callers test.
    return sum / (4.0 * a.width() * a.height());
}

// Each 2 x 2 block of device pixels averaged into one (premultiplied, as a screen would blend them).
QImage halved(const QImage &image)
{
    // Averaging must weigh colour by alpha. One opaque red pixel among three transparent ones
    // gives red 64 and alpha 64 premultiplied, which is still full red at a quarter opacity.
    // Averaging straight values would give a dark red fringe instead.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Integer division drops an odd last row or column, so only even sizes are covered in full.
    // The new image starts uninitialised, but the loops write each of its pixels.
    QImage half(source.width() / 2, source.height() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                // In this format pixel() and setPixel() pass the stored premultiplied values
                // through unchanged, so the sums need no conversion of their own.
                const QRgb pixel = source.pixel(2 * x + at.x(), 2 * y + at.y());
                r += qRed(pixel), g += qGreen(pixel), b += qBlue(pixel), a += qAlpha(pixel);
            }
            // Adding 2 before dividing by 4 rounds to the nearest value, with halves going up. The
            // largest sum, 4 * 255 = 1020, gives 1022 / 4 = 255, so no channel overflows. All four
            // channels round alike, so no colour ends up above its alpha.
            half.setPixel(x, y, qRgba((r + 2) / 4, (g + 2) / 4, (b + 2) / 4, (a + 2) / 4));
        }
    }
    // Back to straight alpha, the form of the image it is compared with in meanDifference().
    return half.convertToFormat(QImage::Format_ARGB32);
}

QImage appIconImage() { return Pictures::AppIcon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32); }

// Names the first pixel of area that is not colour, or returns an empty string when all are.
QString firstDifferentPixel(const QImage &image, const QRect &area, QRgb colour)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. An
    // empty area has bottom() above top(), so nothing is visited and no difference is reported.
    // The area must lie inside the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The whole value is compared, alpha included. The message gives it as eight hex
            // digits in the order alpha, red, green, blue, for example #ffe5e5e5.
            if (image.pixel(x, y) != colour)
                return QStringLiteral("(%1,%2) is #%3").arg(x).arg(y).arg(image.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

// The test gets the value as pixel() returns it. Callers that judge colours, not just alpha, must
// therefore pass an image with straight alpha.
int countPixels(const QImage &image, const std::function<bool(QRgb)> &test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// The mean hue, in degrees, of the icon's opaque and clearly coloured pixels; -1 when it has too few
// of them to be called a colour icon.
double dominantHue(const QImage &icon)
{
    // Hues lie on a circle, so they are summed as unit vectors. Reds at 350 and 10 degrees average
    // to 0 this way, while a plain mean would call them 180, a cyan.
    double sumCos = 0;
    double sumSin = 0;
    int coloured = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor colour = QColor::fromRgba(icon.pixel(x, y));
            // Soft edges, greys and near-blacks would blur the result. The saturation limit also
            // keeps out colours without a hue, for which hsvHueF() returns -1.
            if (colour.alpha() < 255 || colour.hsvSaturationF() < 0.4 || colour.valueF() < 0.3)
                continue;
            const double angle = qDegreesToRadians(colour.hsvHueF() * 360);
            sumCos += std::cos(angle);
            sumSin += std::sin(angle);
            ++coloured;
        }
    }
    // A 64 x 64 icon has 4096 pixels, so about 7 % of them must be clearly coloured. The -1 cannot
    // be mistaken for a hue, since those returned below are never negative.
    if (coloured < 300)
        return -1;
    // atan2() answers in -180..180 degrees. A negative angle is moved up by a full turn, so -30
    // becomes 330.
    const double degrees = qRadiansToDegrees(std::atan2(sumSin, sumCos));
    return degrees < 0 ? degrees + 360 : degrees;
}

// The pixel is set while the image is still straight ARGB32 and converted afterwards, so callers
// give a straight colour whichever format they ask for.
QImage onePixel(QRgb pixel, QImage::Format format)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, pixel);
    return image.convertToFormat(format);
}

} // namespace

// QTest runs each private slot as a test of its own and first calls the slot of the same name
// ending in _data, if there is one, to fill its table. The test then runs once per row and reads
// the row with QFETCH. The class has no fields, so no test depends on another having run.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // The _data slots must keep the exact name of their test plus the suffix, as QTest pairs them
    // by name alone.
    void sizesAndAlpha_data();
    void sizesAndAlpha();
    void plainColours_data();
    void plainColours();
    void backgroundFadesIntoPlainGrey();
    void reloadGlyphIsLightOnTransparent();
    void serviceIcons_data();
    void serviceIcons();
    void serviceIconsHaveDistinctColours();
    void appIconIsOneImageWithAlpha();
    void dimIconPixels_data();
    void dimIconPixels();
    void dimIconOfServiceIcons_data();
    void dimIconOfServiceIcons();
    void dimIconOfNullImage();
    void twiceTheDensity_data();
    void twiceTheDensity();
    void pictureForRatio_data();
    void pictureForRatio();
    void twiceMadeOnlyWhenAskedFor_data();
    void twiceMadeOnlyWhenAskedFor();
    void scalableAppIcon_data();
    void scalableAppIcon();
};

void TestPictures::sizesAndAlpha_data()
{
    QTest::addColumn<Loader>("load");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");

    QTest::newRow("background") << fromPixmap(Pictures::Background) << QSize(90, 1080) << true;
    QTest::newRow("dark bar") << fromPixmap(Pictures::DarkBar) << QSize(1920, 30) << true;
    QTest::newRow("reload hover") << fromPixmap(Pictures::ReloadHover) << QSize(30, 30) << true;
    QTest::newRow("reload glyph") << fromPixmap(Pictures::ReloadGlyph) << QSize(30, 30) << false;
    QTest::newRow("normal cell") << fromPixmap(Pictures::CellNormal) << QSize(90, 100) << true;
    QTest::newRow("selected cell") << fromPixmap(Pictures::CellSelected) << QSize(90, 100) << true;
    QTest::newRow("mail") << fromImage([] { return Pictures::ServiceIcon("mail"); }) << QSize(64, 64) << false;
    QTest::newRow("calendar") << fromImage([] { return Pictures::ServiceIcon("calendar"); }) << QSize(64, 64) << false;
    QTest::newRow("contacts") << fromImage([] { return Pictures::ServiceIcon("contacts"); }) << QSize(64, 64) << false;
    QTest::newRow("tasks") << fromImage([] { return Pictures::ServiceIcon("tasks"); }) << QSize(64, 64) << false;
    QTest::newRow("application icon") << Loader(appIconImage) << QSize(48, 48) << false;
}

void TestPictures::sizesAndAlpha()
{
    QFETCH(Loader, load);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);

    const QImage image = load();
    QCOMPARE(image.size(), size);
    // One count serves both cases: an opaque picture must have no pixel below alpha 255, and the
    // others at least one.
    const int translucent = countPixels(image, [](QRgb pixel) { return qAlpha(pixel) != 255; });
    if (opaque)
        QCOMPARE(translucent, 0);
    else
        QVERIFY2(translucent > 0, "a picture drawn on a transparent background has no transparent pixel");
}

// The areas listed for one picture cover it completely. The dark bar is rows 0 to 27, then 28,
// then 29. A cell is its 89 x 99 inside plus a bottom row and a right column, which share the
// corner pixel (89, 99) and have the same colour.
void TestPictures::plainColours_data()
{
    QTest::addColumn<Loader>("load");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRgb>("colour");

    const Loader bar = fromPixmap(Pictures::DarkBar);
    // qRgb() sets alpha to 255, so these rows also demand that the area is opaque.
    QTest::newRow("dark bar, body") << bar << QRect(0, 0, 1920, 28) << qRgb(0x2D, 0x2D, 0x2D);
    QTest::newRow("dark bar, row 28") << bar << QRect(0, 28, 1920, 1) << qRgb(0x26, 0x26, 0x26);
    QTest::newRow("dark bar, row 29") << bar << QRect(0, 29, 1920, 1) << qRgb(0x09, 0x09, 0x09);

    const Loader hover = fromPixmap(Pictures::ReloadHover);
    QTest::newRow("hover, body") << hover << QRect(0, 0, 30, 29) << qRgb(0x4C, 0x4C, 0x4C);
    QTest::newRow("hover, bottom row") << hover << QRect(0, 29, 30, 1) << qRgb(0, 0, 0);

    const Loader normal = fromPixmap(Pictures::CellNormal);
    QTest::newRow("normal cell, inside") << normal << QRect(0, 0, 89, 99) << qRgb(0xF5, 0xF5, 0xF5);
    QTest::newRow("normal cell, bottom row") << normal << QRect(0, 99, 90, 1) << qRgb(0xE5, 0xE5, 0xE5);
    QTest::newRow("normal cell, right column") << normal << QRect(89, 0, 1, 100) << qRgb(0xE5, 0xE5, 0xE5);

    const Loader selected = fromPixmap(Pictures::CellSelected);
    QTest::newRow("selected cell, inside") << selected << QRect(0, 0, 89, 99) << qRgb(0xFF, 0xFF, 0xFF);
    QTest::newRow("selected cell, bottom row") << selected << QRect(0, 99, 90, 1) << qRgb(0xE5, 0xE5, 0xE5);
    QTest::newRow("selected cell, right column") << selected << QRect(89, 0, 1, 100) << qRgb(0xE5, 0xE5, 0xE5);
}

void TestPictures::plainColours()
{
    QFETCH(Loader, load);
    QFETCH(QRect, area);
    QFETCH(QRgb, colour);

    const QImage image = load();
    // Checked first because pixel() outside the image gives no meaningful colour. A picture of the
    // wrong size stops here and not with a puzzling colour difference.
    QVERIFY(image.rect().contains(area));
    const QString different = firstDifferentPixel(image, area, colour);
    QVERIFY2(different.isEmpty(), qPrintable(different));
}

void TestPictures::backgroundFadesIntoPlainGrey()
{
    const QImage strip = Pictures::Background().toImage().convertToFormat(QImage::Format_ARGB32);
    // The fixed coordinates below rely on this size; QCOMPARE leaves the test when it fails.
    QCOMPARE(strip.size(), QSize(90, 1080));

    // The lower part is one light grey, so a tall window shows a calm column.
    const QRgb grey = strip.pixel(0, 1079);
    QVERIFY(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));
    QVERIFY2(qRed(grey) >= 0xE8, "the strip does not end in a light grey");
    // Rows 600 to 1079, the full width and down to the last row, must equal the bottom left pixel
    // exactly.
    const QString different = firstDifferentPixel(strip, QRect(0, 600, 90, 480), grey);
    QVERIFY2(different.isEmpty(), qPrintable(different));

    // The top, just under the dark bar, is coloured.
    QVERIFY(QColor::fromRgb(strip.pixel(45, 40)).hsvSaturationF() > 0.2);
}

void TestPictures::reloadGlyphIsLightOnTransparent()
{
    const QImage glyph = Pictures::ReloadGlyph().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(glyph.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 29), QPoint(29, 29)})
        QCOMPARE(qAlpha(glyph.pixel(corner)), 0);
    // Some pixels must be fully opaque and some only partly, so the glyph has both a solid stroke
    // and antialiased edges.
    QVERIFY(countPixels(glyph, [](QRgb pixel) { return qAlpha(pixel) == 255; }) >= 20);
    QVERIFY(countPixels(glyph, [](QRgb pixel) { return qAlpha(pixel) > 0 && qAlpha(pixel) < 255; }) > 0);
    // Even the weakest channel of a visible pixel must reach 0xE0. This works on soft edges only
    // because alpha is straight: premultiplied, white at half opacity would read as 128 and count
    // as dark.
    const int dark = countPixels(glyph, [](QRgb pixel) {
        return qAlpha(pixel) > 0 && std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 0xE0;
    });
    QCOMPARE(dark, 0);
}

void TestPictures::serviceIcons_data()
{
    QTest::addColumn<Loader>("load");

    QTest::newRow("mail") << fromImage([] { return Pictures::ServiceIcon("mail"); });
    QTest::newRow("calendar") << fromImage([] { return Pictures::ServiceIcon("calendar"); });
    QTest::newRow("contacts") << fromImage([] { return Pictures::ServiceIcon("contacts"); });
    QTest::newRow("tasks") << fromImage([] { return Pictures::ServiceIcon("tasks"); });
    QTest::newRow("application icon") << Loader(appIconImage);
    // The drawings for twice the density go through the same checks, whose positions and limits
    // follow from the icon's width.
    QTest::newRow("mail at 2x") << fromImage([] { return Pictures::ServiceIcon2x("mail"); });
    QTest::newRow("calendar at 2x") << fromImage([] { return Pictures::ServiceIcon2x("calendar"); });
    QTest::newRow("contacts at 2x") << fromImage([] { return Pictures::ServiceIcon2x("contacts"); });
    QTest::newRow("tasks at 2x") << fromImage([] { return Pictures::ServiceIcon2x("tasks"); });
    QTest::newRow("application icon at 96") << Loader([] { return straight(Pictures::ScalableAppIcon().pixmap(96)); });
}

void TestPictures::serviceIcons()
{
    QFETCH(Loader, load);

    const QImage icon = load();
    QVERIFY(!icon.isNull());
    // Used for both x and y, so the icons are taken to be square.
    const int last = icon.width() - 1;

    // In this corner nine whole pixels must be zero, colour included. The other three corners are
    // tested for alpha alone, one pixel each.
    const QString cornerLeft = firstDifferentPixel(icon, QRect(0, 0, 3, 3), qRgba(0, 0, 0, 0));
    QVERIFY2(cornerLeft.isEmpty(), qPrintable(cornerLeft));
    for (const QPoint corner : {QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);

    // The 5 x 5 block around the middle must be solid. In a 64-pixel icon that is 30 to 34 both
    // ways.
    const QPoint centre(icon.width() / 2, icon.height() / 2);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx)
            QCOMPARE(qAlpha(icon.pixel(centre + QPoint(dx, dy))), 255);
    }

    // Antialiased outlines and shadows leave a seam of partly transparent pixels all round.
    const int soft = countPixels(icon, [](QRgb pixel) { return qAlpha(pixel) > 0 && qAlpha(pixel) < 255; });
    // The limit grows with the icon: 64 soft pixels for one 64 wide, 128 for one 128 wide.
    QVERIFY2(soft >= icon.width(), qPrintable(QStringLiteral("only %1 soft edge pixels").arg(soft)));
}

void TestPictures::serviceIconsHaveDistinctColours()
{
    const QList<std::pair<const char *, QImage>> icons = {
        {"mail", Pictures::ServiceIcon("mail")},
        {"calendar", Pictures::ServiceIcon("calendar")},
        {"contacts", Pictures::ServiceIcon("contacts")},
        {"tasks", Pictures::ServiceIcon("tasks")},
    };
    QList<double> hues;
    for (const auto &[name, icon] : icons) {
        const double hue = dominantHue(icon);
        // A failure returns from the test, so hues never skips an icon and hues[i] belongs to
        // icons[i] in the loops below.
        QVERIFY2(hue >= 0, qPrintable(QStringLiteral("the %1 icon is not in colour").arg(QLatin1String(name))));
        hues.append(hue);
    }
    for (qsizetype i = 0; i < hues.size(); ++i) {
        // Starting at i + 1 compares each pair once and never an icon with itself: six pairs for
        // four icons.
        for (qsizetype j = i + 1; j < hues.size(); ++j) {
            const double apart = std::abs(hues[i] - hues[j]);
            // The shorter way round the circle counts. Hues of 350 and 10 are 340 apart as numbers
            // but only 20 degrees in distance, which would fail.
            const double distance = std::min(apart, 360 - apart);
            QVERIFY2(distance >= 30,
                     qPrintable(QStringLiteral("%1 and %2 are only %3 degrees apart")
                                    .arg(QLatin1String(icons[i].first), QLatin1String(icons[j].first))
                                    .arg(distance)));
        }
    }
}

void TestPictures::appIconIsOneImageWithAlpha()
{
    const QIcon icon = Pictures::AppIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
    const QImage image = icon.pixmap(48, 48).toImage();
    QVERIFY(image.hasAlphaChannel());
    // Depth and not format is compared, so straight and premultiplied 32-bit images both pass.
    QCOMPARE(image.depth(), 32);
}

void TestPictures::dimIconPixels_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QRgb>("expected");

    // This local name hides the function straight() for the rest of the method.
    const auto straight = QImage::Format_ARGB32;
    // 0.299 * 255 = 76.245, 0.587 * 255 = 149.685, 0.114 * 255 = 29.07
    QTest::newRow("red, half") << qRgb(255, 0, 0) << straight << 127 << qRgba(76, 76, 76, 127);
    // The weighted sum is rounded to the nearest whole number, so 149.685 becomes 150, while 29.07
    // in the next row becomes 29.
    QTest::newRow("green, half") << qRgb(0, 255, 0) << straight << 127 << qRgba(150, 150, 150, 127);
    QTest::newRow("blue, half") << qRgb(0, 0, 255) << straight << 127 << qRgba(29, 29, 29, 127);
    QTest::newRow("white, half") << qRgb(255, 255, 255) << straight << 127 << qRgba(255, 255, 255, 127);
    QTest::newRow("black, half") << qRgb(0, 0, 0) << straight << 127 << qRgba(0, 0, 0, 127);
    QTest::newRow("red, tasks") << qRgb(255, 0, 0) << straight << 200 << qRgba(76, 76, 76, 200);
    QTest::newRow("green, tasks") << qRgb(0, 255, 0) << straight << 200 << qRgba(150, 150, 150, 200);
    QTest::newRow("white, tasks") << qRgb(255, 255, 255) << straight << 200 << qRgba(255, 255, 255, 200);
    // grey 59.8 + 58.7 + 5.7 = 124.2; alpha 128 * 127 / 255 = 63.75 and 128 * 200 / 255 = 100.39
    QTest::newRow("half transparent, half") << qRgba(200, 100, 50, 128) << straight << 127 << qRgba(124, 124, 124, 64);
    QTest::newRow("half transparent, tasks")
        << qRgba(200, 100, 50, 128) << straight << 200 << qRgba(124, 124, 124, 100);
    // A pixel that ends up with alpha 0 is expected as all zeros, with no grey left under it.
    // White and red therefore give the same result here.
    QTest::newRow("transparent, half") << qRgba(255, 0, 0, 0) << straight << 127 << qRgba(0, 0, 0, 0);
    QTest::newRow("transparent, tasks") << qRgba(255, 255, 255, 0) << straight << 200 << qRgba(0, 0, 0, 0);
    // 1 * 127 / 255 = 0.498: too faint to survive, so it becomes plain transparent.
    QTest::newRow("faint fades out") << qRgba(255, 255, 255, 1) << straight << 127 << qRgba(0, 0, 0, 0);
    // 21.132 + 1.368 = 22.5 exactly: half-way goes up, where sums in double come to 22.4999...
    QTest::newRow("grey half-way rounds up") << qRgb(0, 36, 12) << straight << 127 << qRgba(23, 23, 23, 127);
    // Stored premultiplied as (51, 0, 0, 51): the grey must come from the straight red, 255.
    QTest::newRow("premultiplied input") << qRgba(255, 0, 0, 51) << QImage::Format_ARGB32_Premultiplied << 127
                                         << qRgba(76, 76, 76, 25);
    // Out-of-range opacities are expected to act as the nearest limit: 300 gives the alpha of 255,
    // and -5 in the next row that of 0.
    QTest::newRow("opacity above 255") << qRgb(255, 0, 0) << straight << 300 << qRgba(76, 76, 76, 255);
    QTest::newRow("opacity below 0") << qRgb(255, 0, 0) << straight << -5 << qRgba(0, 0, 0, 0);
}

void TestPictures::dimIconPixels()
{
    QFETCH(QRgb, pixel);
    QFETCH(QImage::Format, format);
    QFETCH(int, opacity);
    QFETCH(QRgb, expected);

    const QImage dimmed = DimIcon(onePixel(pixel, format), opacity);
    // The result is straight ARGB32 for premultiplied input too, so pixel() below can be compared
    // with the straight colours of the table.
    QCOMPARE(dimmed.format(), QImage::Format_ARGB32);
    QCOMPARE(dimmed.size(), QSize(1, 1));
    // Compared as QColor so that a mismatch is printed as a colour and not as one large integer.
    QCOMPARE(QColor::fromRgba(dimmed.pixel(0, 0)), QColor::fromRgba(expected));
}

void TestPictures::dimIconOfServiceIcons_data()
{
    QTest::addColumn<Loader>("load");
    QTest::addColumn<int>("opacity");

    QTest::newRow("mail") << fromImage([] { return Pictures::ServiceIcon("mail"); }) << 127;
    QTest::newRow("calendar") << fromImage([] { return Pictures::ServiceIcon("calendar"); }) << 127;
    QTest::newRow("contacts") << fromImage([] { return Pictures::ServiceIcon("contacts"); }) << 127;
    QTest::newRow("tasks") << fromImage([] { return Pictures::ServiceIcon("tasks"); }) << 200;
}

void TestPictures::dimIconOfServiceIcons()
{
    QFETCH(Loader, load);
    QFETCH(int, opacity);

    const QImage bright = load();
    const QImage dimmed = DimIcon(bright, opacity);
    QCOMPARE(dimmed.size(), bright.size());
    for (int y = 0; y < bright.height(); ++y) {
        for (int x = 0; x < bright.width(); ++x) {
            const QRgb before = bright.pixel(x, y);
            const QRgb after = dimmed.pixel(x, y);
            QVERIFY(qRed(after) == qGreen(after) && qGreen(after) == qBlue(after));
            // The new alpha is the old one times opacity / 255. An opaque pixel therefore gets
            // exactly the opacity, a transparent one is cleared, and one between can at most reach
            // the opacity: 128 at 127 gives 64.
            if (qAlpha(before) == 255)
                QCOMPARE(qAlpha(after), opacity);
            else if (qAlpha(before) == 0)
                QCOMPARE(after, qRgba(0, 0, 0, 0));
            else
                QVERIFY(qAlpha(after) <= opacity);
        }
    }
}

// With no pixels to dim, null must come back as null.
void TestPictures::dimIconOfNullImage() { QVERIFY(DimIcon(QImage(), 127).isNull()); }

void TestPictures::twiceTheDensity_data()
{
    QTest::addColumn<PictureLoader>("load");
    QTest::addColumn<bool>("finer"); // whether it has detail finer than its designed pixels

    // clang-format off
    QTest::newRow("background") << PictureLoader(Pictures::SharpBackground) << true;
    // Pictures marked false are flat areas and straight lines, so doubling each designed pixel
    // loses nothing and the test can demand exact equality.
    QTest::newRow("dark bar") << PictureLoader(Pictures::SharpDarkBar) << false;
    QTest::newRow("reload hover") << PictureLoader(Pictures::SharpReloadHover) << false;
    QTest::newRow("reload glyph") << PictureLoader(Pictures::SharpReloadGlyph) << true;
    QTest::newRow("normal cell") << PictureLoader(Pictures::SharpCellNormal) << false;
    QTest::newRow("selected cell") << PictureLoader(Pictures::SharpCellSelected) << false;
    QTest::newRow("mail") << PictureLoader([] { return Pictures::SharpServiceIcon("mail"); }) << true;
    QTest::newRow("calendar") << PictureLoader([] { return Pictures::SharpServiceIcon("calendar"); }) << true;
    QTest::newRow("contacts") << PictureLoader([] { return Pictures::SharpServiceIcon("contacts"); }) << true;
    QTest::newRow("tasks") << PictureLoader([] { return Pictures::SharpServiceIcon("tasks"); }) << true;
    QTest::newRow("mail dimmed") << PictureLoader([] { return Pictures::SharpDimmedServiceIcon("mail", 127); }) << true;
    QTest::newRow("tasks dimmed") << PictureLoader([] { return Pictures::SharpDimmedServiceIcon("tasks", 127); }) << true;
    // clang-format on
}

void TestPictures::twiceTheDensity()
{
    QFETCH(PictureLoader, load);
    QFETCH(bool, finer);

    const TPicture picture = load();
    // loaded when first asked for, and kept
    QVERIFY(!picture.Holds2x());
    // At2x() makes the drawing, so the question whether it is held had to come before this line
    // and is repeated after it.
    QVERIFY(!picture.At1x().isNull() && !picture.At2x().isNull());
    QVERIFY(picture.Holds2x());
    // twice the pixels each way over the same area of the window
    QCOMPARE(picture.At1x().devicePixelRatio(), 1.0);
    QCOMPARE(picture.At2x().devicePixelRatio(), 2.0);
    QCOMPARE(picture.At2x().size(), picture.At1x().size() * 2);
    // The size in window units is pixels divided by ratio: a cell of 180 x 200 pixels at ratio 2
    // covers 90 x 100.
    QCOMPARE(picture.At2x().deviceIndependentSize(), QSizeF(picture.At1x().size()));
    QCOMPARE(picture.At2x().hasAlphaChannel(), picture.At1x().hasAlphaChannel());

    const QImage designed = straight(picture.At1x());
    const QImage twice = straight(picture.At2x());
    // The fast transformation repeats each pixel as a 2 x 2 block and adds no new colours. Smooth
    // scaling would blend neighbours and spoil the exact comparison below.
    QImage doubled = designed.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // QCOMPARE on images compares their device pixel ratios as well, so the doubled image must
    // carry the same ratio as the picture.
    doubled.setDevicePixelRatio(2);
    if (finer) {
        // drawn afresh, not the designed pixels doubled ...
        int differing = 0;
        // Counts the pixels where some channel is more than 4 off, so that small rounding
        // differences do not pass for finer detail. The comparison adds 0 or 1.
        for (int y = 0; y < twice.height(); ++y) {
            for (int x = 0; x < twice.width(); ++x) {
                const QRgb p = twice.pixel(x, y);
                const QRgb q = doubled.pixel(x, y);
                differing += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) > 4;
            }
        }
        // At least one row's worth of pixels must differ, 128 for a 64-pixel icon drawn at twice
        // its size.
        QVERIFY2(differing >= twice.width(), qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        // ... and still the same drawing in the same place: seen at the designed size it is the designed picture
        // but for the antialiasing of its edges
        const double apart = meanDifference(halved(twice), designed);
        // The mean takes in the whole picture, so a few changed edge pixels barely move it, while
        // a shifted or different drawing would.
        QVERIFY2(apart < 3, qPrintable(QString::number(apart)));
    } else {
        // flat colours and lines one designed pixel wide: the designed colours exactly, each line twice as thick
        QCOMPARE(twice.convertToFormat(QImage::Format_ARGB32), doubled.convertToFormat(QImage::Format_ARGB32));
    }
}

void TestPictures::pictureForRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels"); // of the 90 x 100 cell
    QTest::addColumn<int>("drawing");  // 1: the designed one, 2: the one for twice the density, 0: made from it

    QTest::newRow("below 1") << qreal(0.5) << QSize(90, 100) << 1;
    QTest::newRow("1") << qreal(1) << QSize(90, 100) << 1;
    // 90 * 1.25 = 112.5 is rounded up to 113 pixels, which cover 113 / 1.25 = 90.4 units. That is
    // the fraction of a pixel allowed at the end of the test.
    QTest::newRow("1.25") << qreal(1.25) << QSize(113, 125) << 0;
    QTest::newRow("1.5") << qreal(1.5) << QSize(135, 150) << 0;
    QTest::newRow("2") << qreal(2) << QSize(180, 200) << 2;
    QTest::newRow("3") << qreal(3) << QSize(270, 300) << 0;
}

void TestPictures::pictureForRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(int, drawing);

    const TPicture cell = Pictures::SharpCellNormal();
    const QPixmap shown = cell.ForRatio(ratio);
    QCOMPARE(shown.size(), pixels);
    // Equal cache keys mean the very same pixmap was handed out, not a copy or a rescaled one with
    // equal pixels.
    if (drawing == 1)
        QCOMPARE(shown.cacheKey(), cell.At1x().cacheKey());
    else if (drawing == 2)
        QCOMPARE(shown.cacheKey(), cell.At2x().cacheKey());
    else
        QCOMPARE(shown.devicePixelRatio(), ratio);
    // whatever the ratio, it covers the cell: no more than a fraction of a pixel off
    QVERIFY(std::abs(shown.deviceIndependentSize().width() - 90) < 1);
    QVERIFY(std::abs(shown.deviceIndependentSize().height() - 100) < 1);

    // a picture without a drawing for twice the density is the designed one at every ratio
    const TPicture designedOnly{cell.At1x(), {}};
    // Without the second drawing nothing is scaled up, even at ratio 3: the designed pixmap itself
    // comes back.
    QCOMPARE(designedOnly.ForRatio(ratio).cacheKey(), cell.At1x().cacheKey());
}

void TestPictures::twiceMadeOnlyWhenAskedFor_data()
{
    QTest::addColumn<QList<qreal>>("ratios"); // painted at, in turn
    QTest::addColumn<bool>("exists");         // whether the drawing for twice the density can be made
    QTest::addColumn<int>("made");            // how often it is made

    // Ratios up to 1 are served by the designed picture, so the maker must not run at all.
    QTest::newRow("1") << QList<qreal>{1, 1} << true << 0;
    QTest::newRow("below 1") << QList<qreal>{0.5, 1} << true << 0;
    QTest::newRow("2") << QList<qreal>{2, 2} << true << 1;
    QTest::newRow("1, then 2, then 1") << QList<qreal>{1, 2, 1, 2} << true << 1;
    // The picture for 1.5 is made from the drawing for twice the density, so that drawing is made
    // at the first ratio and reused at the second.
    QTest::newRow("1.5, then 2") << QList<qreal>{1.5, 2} << true << 1;
    // A maker that returns nothing is also asked only once; the failure is remembered through the
    // later ratios.
    QTest::newRow("2, none to be made") << QList<qreal>{2, 1.25, 2} << false << 1;
}

void TestPictures::twiceMadeOnlyWhenAskedFor()
{
    QFETCH(QList<qreal>, ratios);
    QFETCH(bool, exists);
    QFETCH(int, made);

    const TPicture designed = Pictures::SharpCellNormal();
    int makes = 0;
    // The lambda refers to local variables, which is sound because picture and copy are declared
    // after them and so are destroyed first.
    const TPicture picture = TPicture::Deferred(designed.At1x(), [&] {
        ++makes;
        return exists ? designed.At2x() : QPixmap();
    });
    // a copy made before the drawing shares it: whichever is painted first makes it for both
    const TPicture copy = picture;
    for (const qreal ratio : ratios) {
        const QPixmap shown = copy.ForRatio(ratio);
        // If the drawing cannot be made, the designed picture stands in at every ratio.
        if (ratio <= 1 || !exists)
            QCOMPARE(shown.cacheKey(), designed.At1x().cacheKey());
        else
            QCOMPARE(shown.deviceIndependentSize(), QSizeF(designed.At1x().size()));
    }
    QCOMPARE(makes, made);
    // Only the copy has been painted so far, so this shows that the original sees what the copy
    // made. After a failed attempt it must still report nothing held.
    QCOMPARE(picture.Holds2x(), made > 0 && exists);
    if (made > 0 && exists)
        QCOMPARE(picture.ForRatio(2).cacheKey(), designed.At2x().cacheKey());
    // Counted again because the ForRatio(2) just above went through the original, which must not
    // have run the maker a second time.
    QCOMPARE(makes, made);
}

void TestPictures::scalableAppIcon_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 44, 48, 64, 96, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestPictures::scalableAppIcon()
{
    QFETCH(int, size);

    const QIcon icon = Pictures::ScalableAppIcon();
    QVERIFY(!icon.isNull());
    // the drawing's own size first; the window system is handed every size listed
    QCOMPARE(icon.availableSizes().value(0), QSize(48, 48));
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)) && icon.availableSizes().contains(QSize(256, 256)));
    // drawn at the size asked for, device pixels as the density asks
    const QImage image = straight(icon.pixmap(size));
    QCOMPARE(image.size(), QSize(size, size));
    // The ratio is passed outright, so 16 units must give 32 pixels whatever screen the test runs
    // on.
    const QImage twice = icon.pixmap(QSize(size, size), 2.0).toImage();
    QCOMPARE(twice.size(), QSize(2 * size, 2 * size));
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    // the same drawing as the designed application icon: at its size nearly the same pixels, and at any other
    // size its pixels drawn afresh rather than the designed ones resampled
    const QImage designed = appIconImage();
    // At size 48 this scaling changes nothing, so the comparison below is with the designed icon
    // itself.
    const QImage resampled = designed.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double apart = meanDifference(image, resampled);
    if (size == 48) {
        QVERIFY2(apart < 2, qPrintable(QString::number(apart)));
    } else {
        // Any difference at all is enough here, since only an image that is purely the designed
        // one resampled would match exactly.
        QVERIFY2(apart > 0, "the size is the designed picture resampled");
        // At other sizes a difference alone would not show that the drawing is the right one, so
        // each of these rows also compares the icon at 48 with the designed picture.
        QVERIFY2(meanDifference(designed, straight(icon.pixmap(48))) < 2, "the drawing is not the designed icon's");
    }
}

// This main creates a GUI application object before the tests run, which QPixmap and QIcon need.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
