// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/applications.h"

#include <QWidget>
#include <functional>
#include <vector>

class QFocusEvent;
class QKeyEvent;
class QLabel;
class TImage;
struct TTheme;

// The side menu: one cell per application, top to bottom in the table's order, and the version below them.
// A cell is a stack of layers (its normal background, the selected background, the bright icon, the label,
// the dimmed icon, and on top the transparent area that takes the mouse), which keep the control names the
// tests know them by (imgMail1, imgMail2, imgMailIcon, LblMail, imgMailIcon2, imgMail3). The pointer over a
// cell lights its icon unless its application is the one shown (IsShown); a click on it says chosen(Cell); the
// window decides what the cells look like after that.
//
// The menu takes the keyboard's focus (Tab, F6): Up and Down, Home and End move a focus mark between the cells,
// Enter or Space choose the marked cell as a click does. To assistive technologies the menu is a list of page
// tabs, one per cell, named after its caption, the shown application's selected, each with a press action.
class TSideMenu final : public QWidget
{
    Q_OBJECT

public:
    TSideMenu(const std::vector<TServiceApp> &Apps, QWidget *Parent);

    // Whether the application of a cell is the one shown; the window answers.
    std::function<bool(int Cell)> IsShown;

    int Count() const { return static_cast<int>(FCells.size()); }
    QString Caption(int Cell) const;
    void SetCaption(int Cell, const QString &Caption);
    void SetVersion(const QString &Text);

    // A cell's looks: its bright icon or the dimmed one, a bold label, the selected background.
    void LightIcon(int Cell, bool Bright);
    void SetBold(int Cell, bool Bold);
    void ShowSelectedBackground(int Cell, bool Shown);
    // The look of a cell chosen (selected background, bold label) and of one left (normal background, dimmed
    // icon, plain label).
    void Select(int Cell);
    void Deselect(int Cell);
    // The look at start: Cell selected (bright icon, bold label), the others dimmed.
    void SetStartingLook(int Cell);
    // The light or dark look's colours and cell backgrounds.
    void SetTheme(const TTheme &Theme);

    // The cell the keyboard's focus mark is on; choosing it as a key does: its icon lit first, as a pointer
    // would have lit it.
    int Current() const { return FCurrent; }
    void Choose(int Cell);
    // The picture that takes the mouse over a cell, which stands for the cell to assistive technologies, and
    // the cell such a picture stands for (-1 for any other object).
    QObject *CellObject(int Cell) const;
    int CellOf(const QObject *Object) const;
    QWidget *VersionLabel() const;

signals:
    void chosen(int Cell);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;

private:
    struct TCell
    {
        TImage *Normal;
        TImage *Selected;
        TImage *Icon;
        QLabel *Label;
        TImage *Icon2;
        TImage *HitArea;
    };
    void Hover(int Cell);
    void Leave(int Cell);
    // Puts the focus mark on Cell, and tells assistive technologies.
    void MarkCell(int Cell);
    void ShowToolTip(int Cell);

    std::vector<TCell> FCells;
    std::vector<Qt::Key> FShortcuts;
    QLabel *FVersion;
    QWidget *FFocusMark;
    int FCurrent = 0;
};
