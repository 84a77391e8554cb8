// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/find.h"

#include "engine/customchromium.h"
#include "widgets/findbar.h"

#include <QEvent>
#include <QShortcut>

// Keeps one find bar working on whichever pane is visible, with FFindPane as the shared record of
// the pane that holds the search. Texts from the bar go to that pane, and of the results that come
// back only those of FFindPane reach the bar. Open, and the show, resize and move events of panes
// given to AddPane, lead to FollowVisiblePane, which carries both the search and the bar over to
// the pane now shown.
TFindInPage::TFindInPage(QWidget &Window, std::function<TCustomChromium *()> VisiblePane)
    : QObject(&Window), FWindow(Window), FVisiblePane(std::move(VisiblePane)), FindBar1(new TFindBar(&Window))
{
    setObjectName(QStringLiteral("FindInPage"));
    FindBar1->setObjectName(QStringLiteral("FindBar1"));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &Window), &QShortcut::activated, this,
            &TFindInPage::Open);
    connect(FindBar1, &TFindBar::Search, this, [this](const QString &Text, bool Backward) {
        if (FFindPane)
            FFindPane->Find(Text, Backward);
    });
    connect(FindBar1, &TFindBar::Closed, this, [this] {
        if (FFindPane) {
            FFindPane->Find(QString(), false);
            FFindPane->setFocus();
        }
        // Cleared last, since the two calls above go through it. While it is null, Search signals
        // are dropped.
        FFindPane = nullptr;
    });
}

void TFindInPage::AddPane(TCustomChromium *Pane)
{
    connect(Pane, &TCustomChromium::findResult, this, [this, Pane](int Active, int Total) {
        if (Pane == FFindPane)
            FindBar1->SetResult(Active, Total);
    });
    // Showing another pane, or resizing the window, moves the bar.
    Pane->installEventFilter(this);
}

void TFindInPage::Open()
{
    if (!FVisiblePane())
        return;
    FFindPane = FVisiblePane();
    FindBar1->Open();
    FollowVisiblePane();
}

void TFindInPage::FollowVisiblePane()
{
    TCustomChromium *Pane = FVisiblePane();
    if (!FindBar1->isVisibleTo(&FWindow) || !Pane)
        return;
    // Straight after Open the two are equal, so the search is not sent again and only the placing
    // below runs.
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
    // The bar shares the window's coordinates with the panes. For a pane at x 90, 926 wide,
    // right() is 1015, so a bar 300 wide lands at x 699.
    FindBar1->move(Bounds.right() - FindBar1->width() - Margin * 2, Bounds.top() + Margin);
    FindBar1->raise();
}

bool TFindInPage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Show || Event->type() == QEvent::Resize || Event->type() == QEvent::Move)
        FollowVisiblePane();
    return QObject::eventFilter(Watched, Event);
}
