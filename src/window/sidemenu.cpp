// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/sidemenu.h"

#include "pictures/pictures.h"
#include "widgets/image.h"
#include "widgets/screencursor.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// The version stands this far below the last cell.
constexpr int VersionGap = 6;
constexpr QPoint VersionLeft(9, 0);

TImage *NewIcon(QWidget *Parent, const QString &Name, QPoint At, const TPicture &Icon)
{
    return NewImage(Parent, Name, QRect(At, QSize(64, 64)), Icon);
}

// The designed cell (as Designed loads it) recoloured for the look, at both densities: the drawing for twice
// the density is loaded and recoloured when it is first painted. Loading it afresh then keeps the designed
// picture itself out of the themed one until that moment.
TPicture LookCell(const TTheme &Theme, TPicture (*Designed)(), const QColor &Inside)
{
    return TPicture::Deferred(Theme.Cell(Designed().At1x(), Inside),
                              [Theme, Designed, Inside] { return Theme.Cell(Designed().At2x(), Inside); });
}

QLabel *NewCellLabel(QWidget *Parent, const QString &Name, QRect Bounds, const QString &Caption)
{
    auto *Label = new QLabel(Caption, Parent);
    Label->setObjectName(Name);
    Label->setGeometry(Bounds);
    Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPixelSize(15);
    Label->setFont(Font);
    return Label;
}

// The keyboard's focus mark: a frame around the marked cell, in the look's highlight colour, that lets the
// pointer through.
class TFocusMark final : public QWidget
{
public:
    explicit TFocusMark(QWidget *Parent) : QWidget(Parent)
    {
        setObjectName(QStringLiteral("MenuFocusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr int Width = 2;
        QPainter Painter(this);
        Painter.setPen(QPen(palette().color(QPalette::Highlight), Width));
        Painter.drawRect(rect().adjusted(Width / 2, Width / 2, -Width / 2 - 1, -Width / 2 - 1));
    }
};

} // namespace

TSideMenu::TSideMenu(const std::vector<TServiceApp> &Apps, QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("PanelMenu"));
    // White of its own: a child widget otherwise takes the window's button-face background role.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    QPalette MenuPalette = palette();
    MenuPalette.setColor(QPalette::Window, TTheme::Light().MenuPanel);
    setPalette(MenuPalette);

    const TPicture CellNormal = Pictures::SharpCellNormal();
    const TPicture CellSelected = Pictures::SharpCellSelected();
    // Each cell's layers bottom to top; the dimmed icon is derived from the bright one: grey, and more
    // transparent.
    for (const TServiceApp &App : Apps) {
        const TServiceApp::TCell &Cell = App.Cell;
        TCell Layers;
        Layers.Normal = NewImage(this, App.Name("img", "1"), Cell.Bounds, CellNormal);
        Layers.Selected = NewImage(this, App.Name("img", "2"), Cell.Bounds, CellSelected);
        Layers.Icon = NewIcon(this, App.Name("img", "Icon"), Cell.IconAt, Pictures::SharpServiceIcon(App.Picture));
        Layers.Label =
            NewCellLabel(this, QLatin1String(App.LabelName), Cell.LabelBounds, QString::fromUtf8(App.Caption.English));
        Layers.Icon2 = NewIcon(this, App.Name("img", "Icon2"), Cell.IconAt,
                               Pictures::SharpDimmedServiceIcon(App.Picture, Cell.DimmedOpacity));
        Layers.HitArea = NewImage(this, App.Name("img", "3"), Cell.Bounds);
        const int Index = static_cast<int>(FCells.size());
        Layers.HitArea->OnMouseMove = [this, Index](QObject *, Qt::KeyboardModifiers, int, int) { Hover(Index); };
        Layers.HitArea->OnMouseLeave = [this, Index](QObject *) { Leave(Index); };
        Layers.HitArea->OnClick = [this, Index](QObject *) { emit chosen(Index); };
        Layers.HitArea->setProperty("postvaneMenuCell", Index);
        FCells.push_back(Layers);
        FShortcuts.push_back(App.Shortcut);
        ShowToolTip(Index);
    }
    setFocusPolicy(Qt::TabFocus);
    FFocusMark = new TFocusMark(this);
    FVersion = new QLabel(QStringLiteral("Version"), this);
    FVersion->setObjectName(QStringLiteral("lblversion"));
    const QRect Last = Apps.empty() ? QRect() : Apps.back().Cell.Bounds;
    FVersion->move(VersionLeft.x(), Last.y() + Last.height() + VersionGap);
    FVersion->adjustSize();
}

QString TSideMenu::Caption(int Cell) const { return FCells.at(static_cast<size_t>(Cell)).Label->text(); }

void TSideMenu::SetCaption(int Cell, const QString &Caption)
{
    FCells.at(static_cast<size_t>(Cell)).Label->setText(Caption);
    ShowToolTip(Cell);
    QAccessibleEvent Changed(CellObject(Cell), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&Changed);
}

void TSideMenu::ShowToolTip(int Cell)
{
    // The caption and the key that chooses the cell from anywhere in the window.
    const QString Key =
        QKeySequence(Qt::CTRL | FShortcuts.at(static_cast<size_t>(Cell))).toString(QKeySequence::NativeText);
    FCells.at(static_cast<size_t>(Cell))
        .HitArea->setToolTip(Caption(Cell) + QStringLiteral(" (") + Key + QLatin1Char(')'));
}

QObject *TSideMenu::CellObject(int Cell) const
{
    return Cell >= 0 && Cell < Count() ? FCells[static_cast<size_t>(Cell)].HitArea : nullptr;
}

int TSideMenu::CellOf(const QObject *Object) const
{
    for (int Cell = 0; Cell < Count(); ++Cell)
        if (FCells[static_cast<size_t>(Cell)].HitArea == Object)
            return Cell;
    return -1;
}

QWidget *TSideMenu::VersionLabel() const { return FVersion; }

void TSideMenu::Choose(int Cell)
{
    if (Cell < 0 || Cell >= Count())
        return;
    if (!IsShown || !IsShown(Cell))
        LightIcon(Cell, true);
    emit chosen(Cell);
}

void TSideMenu::MarkCell(int Cell)
{
    FCurrent = Cell;
    FFocusMark->setGeometry(FCells.at(static_cast<size_t>(Cell)).HitArea->geometry());
    FFocusMark->setVisible(hasFocus());
    FFocusMark->raise();
    if (hasFocus()) {
        QAccessibleEvent Focused(CellObject(Cell), QAccessible::Focus);
        QAccessible::updateAccessibility(&Focused);
    }
}

void TSideMenu::keyPressEvent(QKeyEvent *Event)
{
    switch (Event->key()) {
    case Qt::Key_Up:
        MarkCell(qMax(0, FCurrent - 1));
        return;
    case Qt::Key_Down:
        MarkCell(qMin(Count() - 1, FCurrent + 1));
        return;
    case Qt::Key_Home:
        MarkCell(0);
        return;
    case Qt::Key_End:
        MarkCell(Count() - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Choose(FCurrent);
        return;
    default:
        QWidget::keyPressEvent(Event);
    }
}

void TSideMenu::focusInEvent(QFocusEvent *Event)
{
    QWidget::focusInEvent(Event);
    // The mark starts on the shown application's cell.
    int Shown = 0;
    for (int Cell = 0; Cell < Count(); ++Cell)
        if (IsShown && IsShown(Cell))
            Shown = Cell;
    if (Count() > 0)
        MarkCell(Shown);
}

void TSideMenu::focusOutEvent(QFocusEvent *Event)
{
    QWidget::focusOutEvent(Event);
    FFocusMark->hide();
}

void TSideMenu::SetVersion(const QString &Text)
{
    FVersion->setText(Text);
    FVersion->adjustSize();
}

void TSideMenu::LightIcon(int Cell, bool Bright)
{
    const TCell &X = FCells.at(static_cast<size_t>(Cell));
    (Bright ? X.Icon : X.Icon2)->show();
    (Bright ? X.Icon2 : X.Icon)->hide();
}

void TSideMenu::SetBold(int Cell, bool Bold)
{
    QLabel *Label = FCells.at(static_cast<size_t>(Cell)).Label;
    QFont Font = Label->font();
    Font.setBold(Bold);
    Label->setFont(Font);
}

void TSideMenu::ShowSelectedBackground(int Cell, bool Shown)
{
    FCells.at(static_cast<size_t>(Cell)).Selected->setVisible(Shown);
}

void TSideMenu::Select(int Cell)
{
    ShowSelectedBackground(Cell, true);
    SetBold(Cell, true);
}

void TSideMenu::Deselect(int Cell)
{
    ShowSelectedBackground(Cell, false);
    LightIcon(Cell, false);
    SetBold(Cell, false);
}

void TSideMenu::SetStartingLook(int Cell)
{
    for (int Each = 0; Each < Count(); ++Each) {
        const TCell &X = FCells[static_cast<size_t>(Each)];
        (Each == Cell ? X.Icon2 : X.Icon)->hide();
        if (Each == Cell)
            SetBold(Each, true);
    }
}

void TSideMenu::SetTheme(const TTheme &Theme)
{
    QPalette MenuPalette;
    MenuPalette.setColor(QPalette::Window, Theme.MenuPanel);
    if (Theme.MenuText.isValid())
        MenuPalette.setColor(QPalette::WindowText, Theme.MenuText);
    setPalette(MenuPalette);
    const TPicture Normal = LookCell(Theme, Pictures::SharpCellNormal, Theme.CellInside);
    const TPicture Selected = LookCell(Theme, Pictures::SharpCellSelected, Theme.CellSelected);
    for (const TCell &X : FCells) {
        X.Normal->SetPicture(Normal);
        X.Selected->SetPicture(Selected);
    }
}

void TSideMenu::Hover(int Cell)
{
    SetScreenCursor(Qt::PointingHandCursor);
    if (!IsShown || !IsShown(Cell))
        LightIcon(Cell, true);
}

void TSideMenu::Leave(int Cell)
{
    if (!IsShown || !IsShown(Cell))
        LightIcon(Cell, false);
    SetScreenCursor(Qt::ArrowCursor);
}
