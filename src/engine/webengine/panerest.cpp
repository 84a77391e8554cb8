// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/panerest.h"

#include <QEvent>
#include <QVariant>
#include <QWebEngineScript>
#include <QWebEnginePage>
#include <QWidget>

namespace {

// Whether a text field, a choice or a list of the page differs from what the page gave it: what the user
// typed or chose and has not sent.
constexpr char EditedFieldsScript[] = R"((() => {
    for (const e of document.querySelectorAll('input, textarea, select')) {
        if (e.type === 'checkbox' || e.type === 'radio') {
            if (e.checked !== e.defaultChecked) return true;
        } else if (e.tagName === 'SELECT') {
            for (const o of e.options) if (o.selected !== o.defaultSelected) return true;
        } else if (e.type !== 'hidden' && e.value !== e.defaultValue) {
            return true;
        }
    }
    return false;
})())";

TPageState FromEngine(QWebEnginePage::LifecycleState State)
{
    switch (State) {
    case QWebEnginePage::LifecycleState::Active:
        break;
    case QWebEnginePage::LifecycleState::Frozen:
        return TPageState::Frozen;
    case QWebEnginePage::LifecycleState::Discarded:
        return TPageState::Discarded;
    }
    return TPageState::Active;
}

QWebEnginePage::LifecycleState ToEngine(TPageState State)
{
    switch (State) {
    case TPageState::Active:
        break;
    case TPageState::Frozen:
        return QWebEnginePage::LifecycleState::Frozen;
    case TPageState::Discarded:
        return QWebEnginePage::LifecycleState::Discarded;
    }
    return QWebEnginePage::LifecycleState::Active;
}

} // namespace

TPaneRest::TPaneRest(QWidget *Pane, QWebEnginePage *Page, TPageApplication Application, std::chrono::milliseconds Delay)
    : QObject(Page), FPane(Pane), FPage(Page), FApplication(Application), FDelay(Delay)
{
    FDelayTimer.setSingleShot(true);
    connect(&FDelayTimer, &QTimer::timeout, this, &TPaneRest::DelayPassed);
    // The engine's recommendation changes as the page loads, is frozen, or is typed into. It changes in the
    // middle of a change of state, too: the next step waits until the engine is done with that one.
    connect(FPage, &QWebEnginePage::recommendedStateChanged, this, &TPaneRest::Apply, Qt::QueuedConnection);
    Pane->installEventFilter(this);
    if (Pane->isHidden())
        Hidden();
}

bool TPaneRest::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FPane) {
        if (Event->type() == QEvent::HideToParent) {
            Hidden();
        } else if (Event->type() == QEvent::ShowToParent) {
            FHiddenSince.invalidate();
            FHoldsInput = false;
            FDelayTimer.stop();
            Apply();
        }
    }
    return QObject::eventFilter(Watched, Event);
}

void TPaneRest::Hidden()
{
    FHiddenSince.start();
    if (MayRest(FApplication) && FDelay > std::chrono::milliseconds::zero())
        FDelayTimer.start(FDelay);
}

void TPaneRest::DelayPassed()
{
    // A coarse timer may fire a little early (up to a twentieth of its interval): the rest of the delay
    // is waited for.
    if (FHiddenSince.isValid()) {
        const std::chrono::milliseconds Left = FDelay - HiddenFor();
        if (Left > std::chrono::milliseconds::zero()) {
            FDelayTimer.start(Left);
            return;
        }
    }
    Apply();
}

std::chrono::milliseconds TPaneRest::HiddenFor() const { return std::chrono::milliseconds(FHiddenSince.elapsed()); }

TPageState TPaneRest::Wanted() const
{
    std::optional<std::chrono::milliseconds> Hidden;
    if (FHiddenSince.isValid())
        Hidden = HiddenFor();
    TPageState Recommended = FromEngine(FPage->recommendedState());
    if (FHoldsInput && Recommended == TPageState::Discarded)
        Recommended = TPageState::Frozen;
    return RestingState(FApplication, Hidden, Recommended, FDelay);
}

void TPaneRest::Apply()
{
    const TPageState Current = FromEngine(FPage->lifecycleState());
    const TPageState Next = Wanted();
    if (Next == Current)
        return;
    if (Current == TPageState::Active && Next != TPageState::Active) {
        // Before its first step the page is asked whether it holds text the user typed: the engine does not
        // always count typing as form input (Qt WebEngine 6.4 did not), and a discarded page would lose it.
        if (!FAsking) {
            FAsking = true;
            FPage->runJavaScript(QString::fromLatin1(EditedFieldsScript), QWebEngineScript::ApplicationWorld,
                                 [Self = QPointer<TPaneRest>(this)](const QVariant &Edited) {
                                     if (!Self)
                                         return;
                                     Self->FAsking = false;
                                     Self->FHoldsInput = Edited.toBool();
                                     Self->Step();
                                 });
        }
        return;
    }
    Step();
}

void TPaneRest::Step()
{
    const TPageState Next = Wanted();
    if (FromEngine(FPage->lifecycleState()) != Next)
        FPage->setLifecycleState(ToEngine(Next));
}
