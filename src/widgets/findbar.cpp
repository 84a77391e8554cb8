// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/findbar.h"

#include "widgets/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TFindBar::TFindBar(QWidget *Parent) : QFrame(Parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setAccessibleName(tr("Find in page"));
    FindEdit->setClearButtonEnabled(true);
    // The field's clear button is named after its action, which the toolkit leaves without a text.
    if (auto *Clear = FindEdit->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction")))
        Clear->setText(tr("Clear"));
    LblMatches = new QLabel(this);
    LblMatches->setObjectName(QStringLiteral("LblMatches"));
    LblMatches->setMinimumWidth(LblMatches->fontMetrics().horizontalAdvance(tr("%1 of %2").arg(999).arg(999)));
    auto *Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(6, 4, 6, 4);
    Layout->addWidget(FindEdit);
    Layout->addWidget(LblMatches);
    FindEdit->setMinimumWidth(200);
    FindEdit->installEventFilter(this);
    connect(FindEdit, &QLineEdit::textEdited, this, [this](const QString &Text) {
        if (Text.isEmpty()) {
            LblMatches->clear();
            SetNothingFound(false);
        }
        emit Search(Text, false);
    });
    adjustSize();
    hide();
}

QString TFindBar::Text() const { return FindEdit->text(); }

void TFindBar::Open()
{
    show();
    raise();
    FindEdit->setFocus(Qt::ShortcutFocusReason);
    FindEdit->selectAll();
}

void TFindBar::SetResult(int Active, int Total)
{
    LblMatches->setText(tr("%1 of %2").arg(Active).arg(Total));
    SetNothingFound(Total == 0 && !FindEdit->text().isEmpty());
}

void TFindBar::SetNothingFound(bool Value)
{
    FNothingFound = Value;
    QPalette Palette = FindEdit->palette();
    Palette.setColor(QPalette::Base,
                     Value ? TTheme::Of(IsDarkPalette(palette())).NothingFound : palette().color(QPalette::Base));
    FindEdit->setPalette(Palette);
}

void TFindBar::Close()
{
    hide();
    emit Closed();
}

void TFindBar::changeEvent(QEvent *Event)
{
    QFrame::changeEvent(Event);
    // The field's own background follows the bar's palette into the other look.
    if (Event->type() == QEvent::PaletteChange)
        SetNothingFound(FNothingFound);
}

bool TFindBar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FindEdit && Event->type() == QEvent::KeyPress) {
        const auto *Key = static_cast<QKeyEvent *>(Event);
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            if (!FindEdit->text().isEmpty())
                emit Search(FindEdit->text(), Key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        if (Key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}
