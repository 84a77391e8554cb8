// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/statusbar.h"

#include <QApplication>
#include <QPainter>
#include <QHelpEvent>
#include <QSizeGrip>
#include <QToolTip>

namespace {
constexpr int PanelGap = 2;  // between two panels
constexpr int TopBorder = 2; // above every panel
} // namespace

TStatusBar::TStatusBar(QWidget *Parent) : QWidget(Parent), FGrip(new QSizeGrip(this))
{
    setFont(QApplication::font("QStatusBar"));
    FGrip->resize(FGrip->sizeHint());
}

void TStatusBar::AddPanel(int Width)
{
    FPanels.push_back({QString(), Width, TPanelStyle::Text});
    update();
}

QString TStatusBar::PanelText(int Index) const { return FPanels.at(static_cast<size_t>(Index)).Text; }

void TStatusBar::SetPanelText(int Index, const QString &Text)
{
    auto &Panel = FPanels.at(static_cast<size_t>(Index));
    if (Panel.Text == Text)
        return;
    Panel.Text = Text;
    update(PanelRect(Index));
    // Assistive technologies read the bar's texts as its name.
    QStringList Texts;
    for (const auto &Each : FPanels)
        if (!Each.Text.isEmpty())
            Texts << Each.Text;
    setAccessibleName(Texts.join(QStringLiteral(", ")));
    emit PanelTextChanged(Index, Text);
}

TStatusBar::TPanelStyle TStatusBar::PanelStyle(int Index) const { return FPanels.at(static_cast<size_t>(Index)).Style; }

void TStatusBar::SetPanelStyle(int Index, TPanelStyle Style)
{
    FPanels.at(static_cast<size_t>(Index)).Style = Style;
    update();
}

QRect TStatusBar::PanelRect(int Index) const
{
    int Left = 0;
    for (int I = 0; I < Index; ++I)
        Left += FPanels.at(static_cast<size_t>(I)).Width + PanelGap;
    const bool Last = Index == PanelCount() - 1;
    const int Right = Last ? width() : Left + FPanels.at(static_cast<size_t>(Index)).Width;
    return QRect(QPoint(Left, TopBorder), QPoint(Right - 1, height() - 1));
}

bool TStatusBar::event(QEvent *Event)
{
    if (Event->type() != QEvent::ToolTip)
        return QWidget::event(Event);
    const auto *Help = static_cast<QHelpEvent *>(Event);
    for (int I = 0; I < PanelCount(); ++I) {
        const auto &Panel = FPanels[static_cast<size_t>(I)];
        const QRect Rect = PanelRect(I);
        if (Panel.Style == TPanelStyle::Text && Rect.contains(Help->pos()) &&
            fontMetrics().horizontalAdvance(Panel.Text) > Rect.width() - 6) {
            QToolTip::showText(Help->globalPos(), Panel.Text, this, Rect);
            return true;
        }
    }
    QToolTip::hideText();
    Event->ignore();
    return true;
}

void TStatusBar::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    Painter.fillRect(rect(), palette().window());
    for (int I = 0; I < PanelCount(); ++I) {
        const QRect Rect = PanelRect(I);
        if (I > 0) {
            // a faint etched line between panels
            Painter.setPen(palette().mid().color());
            Painter.drawLine(Rect.left() - PanelGap + 1, Rect.top() + 1, Rect.left() - PanelGap + 1, Rect.bottom() - 1);
        }
        const auto &Panel = FPanels[static_cast<size_t>(I)];
        if (Panel.Style == TPanelStyle::OwnerDraw) {
            if (OnDrawPanel)
                OnDrawPanel(this, I, Rect);
        } else if (!Panel.Text.isEmpty()) {
            Painter.setPen(palette().windowText().color());
            const QRect TextRect = Rect.adjusted(3, 0, -3, 0);
            Painter.drawText(TextRect, Qt::AlignVCenter | Qt::AlignLeft,
                             Painter.fontMetrics().elidedText(Panel.Text, Qt::ElideRight, TextRect.width()));
        }
    }
}

void TStatusBar::resizeEvent(QResizeEvent *)
{
    FGrip->move(width() - FGrip->width(), height() - FGrip->height());
    FGrip->raise();
}
