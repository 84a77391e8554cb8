// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QPixmap>

// The program's own colours in its light look and in its dark one. The light values are the designed ones;
// the dark look is drawn from the same pictures and layout, with dark surfaces and light text.
struct TTheme
{
    bool Dark;
    QColor MenuPanel;    // the side menu's background below and between its cells
    QColor MenuText;     // the cells' labels and the version; invalid: the palette's own text colour
    QColor CellInside;   // a cell's background
    QColor CellSelected; // the selected cell's background
    QColor CellLine;     // the line between two cells
    QColor NothingFound; // the find field when its text is found nowhere

    static const TTheme &Light();
    static const TTheme &DarkTheme();
    static const TTheme &Of(bool Dark) { return Dark ? DarkTheme() : Light(); }

    // A menu cell's background in this look, made from the designed (light) picture Designed: its inside
    // takes Inside, everything else (the dividing line) CellLine. The light look gives Designed back.
    QPixmap Cell(const QPixmap &Designed, const QColor &Inside) const;
};

// The palette of the dark look for every window of the program and its dialogs.
QPalette DarkPalette();
// Whether Palette is a dark one (its window background darker than its text).
bool IsDarkPalette(const QPalette &Palette);
