// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"

#include "pictures/pictures.h"

#include <QFont>
#include <QPainter>

#include <array>

namespace {

// Paints a white sheet from pictures looked up by file name, some of them dimmed through DimIcon
// first. One table of services supplies the icon, position, label and opacity for both the menu
// columns and the enlarged rows, so a change there shows in both. A name that is not in the list
// gives a null image, which the painter draws as nothing, leaving a gap on the sheet. Positions
// are fixed pixel values and later drawing covers earlier drawing, so backgrounds have to come
// before what lies on them.
QImage find(const std::vector<Artwork> &pictures, const QString &fileName)
{
    for (const Artwork &picture : pictures) {
        if (picture.fileName == fileName)
            return picture.image;
    }
    return {};
}

// What one menu cell needs for drawing. Positions are in pixels from the cell's top left corner,
// so the same entry serves a column placed anywhere.
struct Service
{
    const char *label;
    const char *icon;
    QPoint iconAt; // within its cell, as the menu places it
    int labelTop;  // within its cell
    int opacity;   // of the dimmed icon
};

// The order is the order of the cells from top to bottom, and callers select by index: 0 is Mail
// and 3 is Tasks. The loops below count to four, so they must change along with the table's size.
constexpr std::array<Service, 4> services{{
    {"Mail", "mail.png", {13, 7}, 66, 127},
    {"Calendar", "calendar.png", {11, 5}, 68, 127},
    {"Contacts", "contacts.png", {8, 6}, 69, 127},
    {"Tasks", "tasks.png", {10, 6}, 67, 200},
}};

// The point is the left end of the text's baseline, not its top corner, so the letters rise above
// it. The painter keeps this font and pen afterwards.
void caption(QPainter &painter, QPoint at, const QString &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(at, text);
}

// One menu column of four cells, as the window stacks them.
void drawMenu(QPainter &painter, QPoint origin, const std::vector<Artwork> &pictures, int selected, bool dimOthers)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    for (int i = 0; i < 4; ++i) {
        const Service &service = services[static_cast<size_t>(i)];
        const QPoint cell = origin + QPoint(0, 100 * i);
        // A selection of -1 matches no cell: all four get the normal background, and dimOthers
        // alone decides whether their icons are dimmed.
        const bool isSelected = i == selected;
        painter.drawImage(
            cell, find(pictures, isSelected ? QStringLiteral("cellselected.png") : QStringLiteral("cellnormal.png")));
        QImage icon = find(pictures, QLatin1String(service.icon));
        if (dimOthers && !isSelected)
            icon = DimIcon(icon, service.opacity);
        painter.drawImage(cell + service.iconAt, icon);
        // The font object is shared by all passes of the loop, so bold has to be switched off
        // again for the cells after the selected one.
        font.setBold(isSelected);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(cell.x(), cell.y() + service.labelTop, 90, 23), Qt::AlignHCenter | Qt::AlignVCenter,
                         QLatin1String(service.label));
    }
}

// Squares are 8 pixels wide, coloured by whether column plus row is even. Pixel (0, 0) gives 0 and
// is white, (8, 0) gives 1 and is grey, (8, 8) gives 2 and is white again.
QImage checkerboard(int width, int height)
{
    QImage board(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            board.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(0xCC, 0xCC, 0xCC) : qRgb(0xFF, 0xFF, 0xFF));
    }
    return board;
}

} // namespace

QImage drawContactSheet(const std::vector<Artwork> &pictures)
{
    QImage sheet(1230, 1000, QImage::Format_RGB32);
    sheet.fill(QColor(0xFF, 0xFF, 0xFF));
    // Declared after the sheet, so it is destroyed first and never outlives the image it paints
    // on.
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The signed-out window's left column: the strip under the dark bar with the reload button.
    caption(painter, QPoint(10, 16), QStringLiteral("signed out"));
    painter.drawImage(QPoint(10, 24), find(pictures, QStringLiteral("background.png")), QRect(0, 0, 90, 560));
    painter.drawImage(QPoint(10, 24), find(pictures, QStringLiteral("darkbar.png")), QRect(0, 0, 300, 30));
    painter.drawImage(QPoint(18, 24), find(pictures, QStringLiteral("reload.png")));
    // The hover picture goes down first and the reload picture over it at the same point; in the
    // other order the hover picture would be painted over the glyph.
    painter.drawImage(QPoint(58, 24), find(pictures, QStringLiteral("reloadhover.png")));
    painter.drawImage(QPoint(58, 24), find(pictures, QStringLiteral("reload.png")));
    caption(painter, QPoint(320, 44), QStringLiteral("reload, and reload under the mouse"));

    // The signed-in menu: the selected cell bright, the others dimmed; then every state side by side.
    caption(painter, QPoint(130, 100), QStringLiteral("mail selected"));
    drawMenu(painter, QPoint(130, 108), pictures, 0, true);
    caption(painter, QPoint(250, 100), QStringLiteral("tasks selected"));
    drawMenu(painter, QPoint(250, 108), pictures, 3, true);
    caption(painter, QPoint(370, 100), QStringLiteral("all bright"));
    drawMenu(painter, QPoint(370, 108), pictures, -1, false);
    caption(painter, QPoint(490, 100), QStringLiteral("all dimmed"));
    drawMenu(painter, QPoint(490, 108), pictures, -1, true);

    // The icons three times enlarged, bright and dimmed, on the cell colour and on a checkerboard.
    caption(painter, QPoint(620, 16), QStringLiteral("icons x3: bright, dimmed, bright on checkerboard"));
    const QImage board = checkerboard(192, 192);
    for (int i = 0; i < 4; ++i) {
        const Service &service = services[static_cast<size_t>(i)];
        const QImage icon = find(pictures, QLatin1String(service.icon));
        // Rows are 200 pixels apart and the squares 192 high, which leaves a gap of 8. The last
        // row starts at 24 + 600 = 624 and ends at 816, within the sheet's height of 1000.
        const int top = 24 + 200 * i;
        painter.fillRect(QRect(620, top, 192, 192), QColor(0xF5, 0xF5, 0xF5));
        // The target rectangle does the enlarging. Smooth scaling is not switched on, so the
        // single pixels of an icon stay visible as blocks.
        painter.drawImage(QRect(620, top, 192, 192), icon);
        painter.fillRect(QRect(820, top, 192, 192), QColor(0xF5, 0xF5, 0xF5));
        painter.drawImage(QRect(820, top, 192, 192), DimIcon(icon, service.opacity));
        painter.drawImage(QPoint(1020, top), board);
        painter.drawImage(QRect(1020, top, 192, 192), icon);
    }

    caption(painter, QPoint(130, 540), QStringLiteral("application icon, x1 and x3"));
    const QImage appIcon = find(pictures, QStringLiteral("appicon.png"));
    painter.drawImage(QPoint(130, 552), appIcon);
    // The enlarged icon is shown on a light and on a dark square, since its edges and transparent
    // parts can look different on each.
    painter.fillRect(QRect(190, 552, 144, 144), QColor(0xF0, 0xF0, 0xF0));
    painter.drawImage(QRect(190, 552, 144, 144), appIcon);
    painter.fillRect(QRect(350, 552, 144, 144), QColor(0x2D, 0x2D, 0x2D));
    painter.drawImage(QRect(350, 552, 144, 144), appIcon);

    caption(painter, QPoint(130, 730), QStringLiteral("reload glyph x4 on the bar"));
    // Only the bar's left 30 by 30 pixels are taken and stretched to 120 by 120, four times in
    // both directions.
    painter.drawImage(QRect(130, 740, 120, 120), find(pictures, QStringLiteral("darkbar.png")), QRect(0, 0, 30, 30));
    painter.drawImage(QRect(130, 740, 120, 120), find(pictures, QStringLiteral("reload.png")));
    painter.drawImage(QRect(270, 740, 120, 120), find(pictures, QStringLiteral("reloadhover.png")));
    painter.drawImage(QRect(270, 740, 120, 120), find(pictures, QStringLiteral("reload.png")));
    return sheet;
}
