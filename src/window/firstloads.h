// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <set>
#include <vector>

class TCustomChromium;

// The hidden panes' loads, held back until the page the user looks at has come in, so that it has the
// machine to itself meanwhile: the signed-in look sends the secondary panes to their applications, and on a
// start or a sign-in that would otherwise share two cores with the inbox's own load. The hold ends when the
// shown pane's page has answered (its main-frame load ended with an HTTP status), or after the longest hold,
// whichever comes first; the held loads then go out in the order they were given. A pane that is about to be
// shown gets its held load at once. The window tells it of its panes' loads; the object loads nothing else.
class TFirstLoads final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds LongestHold{3000};

    struct TLoad
    {
        QPointer<TCustomChromium> Pane;
        QString Address;
    };

    explicit TFirstLoads(QObject *Parent, std::chrono::milliseconds Longest = LongestHold);

    // A main-frame load of Pane has started, as the engine reports it: its page is awaited.
    void LoadBegun(const TCustomChromium *Pane);
    // A main-frame load of Pane ended; HttpStatusCode 0 means no page answered (a navigation given up for
    // another, a failure), and the page is still awaited.
    void LoadEnded(const TCustomChromium *Pane, int HttpStatusCode);
    // Sends Loads, in order: at once when Shown is null or its page is in; otherwise held until it is.
    // Loads still held are replaced.
    void Send(std::vector<TLoad> Loads, const TCustomChromium *Shown);
    // Pane is about to be shown: its held load goes out now, and the others wait for its page instead.
    void Showing(TCustomChromium *Pane);
    // Forgets the held loads (the signed-out look has no secondary panes to load).
    void Drop();
    bool Holding() const { return !FHeld.empty(); }
    bool Awaited(const TCustomChromium *Pane) const { return FAwaited.count(Pane) != 0; }

private:
    void Release();
    void Load(const TLoad &Load);

    std::set<const TCustomChromium *> FAwaited;
    std::vector<TLoad> FHeld;
    const TCustomChromium *FShown = nullptr;
    QTimer FLongest;
};
