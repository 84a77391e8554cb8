// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/theme.h"

const TTheme &TTheme::Light()
{
    static const TTheme Theme{false,
                              Qt::white,
                              QColor(),
                              QColor(0xF5, 0xF5, 0xF5),
                              QColor(0xFF, 0xFF, 0xFF),
                              QColor(0xE5, 0xE5, 0xE5),
                              QColor(0xFF, 0xD6, 0xD6)};
    return Theme;
}

const TTheme &TTheme::DarkTheme()
{
    static const TTheme Theme{true,
                              QColor(0x20, 0x21, 0x24),
                              QColor(0xE8, 0xEA, 0xED),
                              QColor(0x28, 0x29, 0x2C),
                              QColor(0x3C, 0x40, 0x43),
                              QColor(0x44, 0x46, 0x4A),
                              QColor(0x6B, 0x24, 0x24)};
    return Theme;
}

QPixmap TTheme::Cell(const QPixmap &Designed, const QColor &Inside) const
{
    if (!Dark || Designed.isNull())
        return Designed;
    // The designed cell is one flat colour with a line along its edge: its middle pixel tells which.
    QImage Image = Designed.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb DesignedInside = Image.pixel(Image.width() / 2, Image.height() / 2);
    for (int Y = 0; Y < Image.height(); ++Y) {
        auto *Line = reinterpret_cast<QRgb *>(Image.scanLine(Y));
        for (int X = 0; X < Image.width(); ++X)
            Line[X] = Line[X] == DesignedInside ? Inside.rgba() : CellLine.rgba();
    }
    return QPixmap::fromImage(Image);
}

QPalette DarkPalette()
{
    const QColor Window(0x2D, 0x2E, 0x31);
    const QColor Text(0xE8, 0xEA, 0xED);
    QPalette Palette(QColor(0x3A, 0x3B, 0x3F), Window);
    Palette.setColor(QPalette::WindowText, Text);
    Palette.setColor(QPalette::Text, Text);
    Palette.setColor(QPalette::ButtonText, Text);
    Palette.setColor(QPalette::Base, QColor(0x20, 0x21, 0x24));
    Palette.setColor(QPalette::AlternateBase, Window);
    Palette.setColor(QPalette::ToolTipBase, QColor(0x3C, 0x40, 0x43));
    Palette.setColor(QPalette::ToolTipText, Text);
    Palette.setColor(QPalette::PlaceholderText, QColor(0x9A, 0xA0, 0xA6));
    Palette.setColor(QPalette::BrightText, Qt::white);
    Palette.setColor(QPalette::Highlight, QColor(0x3D, 0x7A, 0xCC));
    Palette.setColor(QPalette::HighlightedText, Qt::white);
    Palette.setColor(QPalette::Link, QColor(0x8A, 0xB4, 0xF8));
    Palette.setColor(QPalette::LinkVisited, QColor(0xC5, 0x8A, 0xF9));
    const QColor Disabled(0x80, 0x86, 0x8B);
    for (const auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Palette.setColor(QPalette::Disabled, Role, Disabled);
    return Palette;
}

bool IsDarkPalette(const QPalette &Palette)
{
    return Palette.color(QPalette::Window).lightness() < Palette.color(QPalette::WindowText).lightness();
}
