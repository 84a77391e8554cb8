// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include "widgets/findbar.h"

#include <QEvent>
#include <QShortcut>

TCustomChromium *TForm1::VisiblePane() const
{
    for (const TAppRow &Row : FRows)
        if (Row.Pane->Visible())
            return Row.Pane;
    return nullptr;
}

void TForm1::BindFind()
{
    FindBar1 = new TFindBar(this);
    FindBar1->setObjectName(QStringLiteral("FindBar1"));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this, &TForm1::ShowFindBar);
    connect(FindBar1, &TFindBar::Search, this, [this](const QString &Text, bool Backward) {
        if (FFindPane)
            FFindPane->Find(Text, Backward);
    });
    connect(FindBar1, &TFindBar::Closed, this, [this] {
        if (FFindPane) {
            FFindPane->Find(QString(), false);
            FFindPane->setFocus();
        }
        FFindPane = nullptr;
    });
    for (const TAppRow &Row : FRows) {
        TCustomChromium *Pane = Row.Pane;
        connect(Pane, &TCustomChromium::findResult, this, [this, Pane](int Active, int Total) {
            if (Pane == FFindPane)
                FindBar1->SetResult(Active, Total);
        });
        // Showing another pane, or resizing the window, moves the bar.
        Pane->installEventFilter(this);
    }
}

void TForm1::ShowFindBar()
{
    if (!VisiblePane())
        return;
    FFindPane = VisiblePane();
    FindBar1->Open();
    FollowVisiblePane();
}

void TForm1::FollowVisiblePane()
{
    TCustomChromium *Pane = VisiblePane();
    if (!FindBar1->isVisibleTo(this) || !Pane)
        return;
    if (Pane != FFindPane) {
        // The search moves with the user to the pane now shown.
        if (FFindPane)
            FFindPane->Find(QString(), false);
        FFindPane = Pane;
        if (!FindBar1->Text().isEmpty())
            Pane->Find(FindBar1->Text(), false);
    }
    constexpr int Margin = 8;
    FindBar1->adjustSize();
    const QRect Bounds = Pane->geometry();
    FindBar1->move(Bounds.right() - FindBar1->width() - Margin * 2, Bounds.top() + Margin);
    FindBar1->raise();
}

bool TForm1::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Show || Event->type() == QEvent::Resize || Event->type() == QEvent::Move)
        FollowVisiblePane();
    return QWidget::eventFilter(Watched, Event);
}
