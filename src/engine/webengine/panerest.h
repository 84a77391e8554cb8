// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/restpolicy.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QWebEnginePage;
class QWidget;

// Lets a pane's page rest while the window hides the pane, as RestingState decides: once the rest delay
// has passed, the page goes as far towards Discarded as the engine's recommendation allows, one step at a
// time, and follows the recommendation as it changes (a page the user typed into stays Frozen: the engine's
// recommendation says so where it notices, and the page's own fields are looked at before the first step). Shown
// again, the page is active, and a discarded one loads its address afresh, as the engine does for a
// page that becomes visible. Only the pane's own hiding and showing count: a minimised window does not.
// Nothing runs while the pane is shown, and one single-shot timer while it is hidden.
class TPaneRest final : public QObject
{
public:
    // Made a child of Page; watches Pane, the control the window shows and hides.
    TPaneRest(QWidget *Pane, QWebEnginePage *Page, TPageApplication Application, std::chrono::milliseconds Delay);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Hidden();
    void DelayPassed();
    std::chrono::milliseconds HiddenFor() const;
    // The state the policy wants now; a page that holds typed text is frozen at most.
    TPageState Wanted() const;
    // Brings the page towards the state the policy wants now, asking it first whether it holds typed text.
    void Apply();
    void Step();

    QPointer<QWidget> FPane;
    QWebEnginePage *FPage;
    TPageApplication FApplication;
    std::chrono::milliseconds FDelay;
    QElapsedTimer FHiddenSince; // invalid while the pane is shown
    QTimer FDelayTimer;
    bool FAsking = false;     // the page is being asked whether it holds typed text
    bool FHoldsInput = false; // it does: it is frozen at most until it is shown again
};
