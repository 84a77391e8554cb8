// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/firstloads.h"

#include "engine/customchromium.h"

#include <algorithm>
#include <utility>

TFirstLoads::TFirstLoads(QObject *Parent, std::chrono::milliseconds Longest) : QObject(Parent)
{
    FLongest.setSingleShot(true);
    // The hold is a bound the user may notice; a coarse timer could end it early or late by 5 %.
    FLongest.setTimerType(Qt::PreciseTimer);
    FLongest.setInterval(Longest);
    connect(&FLongest, &QTimer::timeout, this, &TFirstLoads::Release);
}

void TFirstLoads::LoadBegun(const TCustomChromium *Pane) { FAwaited.insert(Pane); }

void TFirstLoads::LoadEnded(const TCustomChromium *Pane, int HttpStatusCode)
{
    if (HttpStatusCode == 0)
        return;
    FAwaited.erase(Pane);
    if (Holding() && Pane == FShown)
        Release();
}

void TFirstLoads::Send(std::vector<TLoad> Loads, const TCustomChromium *Shown)
{
    FHeld = std::move(Loads);
    FShown = Shown;
    if (!Shown || !Awaited(Shown)) {
        Release();
        return;
    }
    FLongest.start();
}

void TFirstLoads::Showing(TCustomChromium *Pane)
{
    if (!Holding())
        return;
    const auto Own = std::find_if(FHeld.begin(), FHeld.end(), [Pane](const TLoad &L) { return L.Pane == Pane; });
    if (Own != FHeld.end()) {
        const TLoad Taken = *Own;
        FHeld.erase(Own);
        Load(Taken);
    }
    FShown = Pane;
    if (!Awaited(Pane))
        Release();
}

void TFirstLoads::Drop()
{
    FLongest.stop();
    FHeld.clear();
}

void TFirstLoads::Release()
{
    FLongest.stop();
    // Taken first: a pane's load may make the window send others.
    const std::vector<TLoad> Loads = std::exchange(FHeld, {});
    for (const TLoad &L : Loads)
        Load(L);
}

void TFirstLoads::Load(const TLoad &L)
{
    if (!L.Pane)
        return;
    FAwaited.insert(L.Pane);
    L.Pane->Load(L.Address);
}
