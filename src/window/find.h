// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>

class QWidget;
class TCustomChromium;
class TFindBar;

// Find in page: Ctrl+F opens the find bar over the visible pane (or selects its text when it is open); the
// search follows the user to the pane shown, and the bar stays in that pane's top-right corner.
class TFindInPage final : public QObject
{
    Q_OBJECT

public:
    TFindInPage(QWidget &Window, std::function<TCustomChromium *()> VisiblePane);

    void AddPane(TCustomChromium *Pane);
    void Open();
    // The find bar follows the visible pane.
    void FollowVisiblePane();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &FWindow;
    std::function<TCustomChromium *()> FVisiblePane;
    TFindBar *FindBar1;
    TCustomChromium *FFindPane = nullptr; // the pane the find bar searches
};
