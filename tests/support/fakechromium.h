// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/browserengine.h"
#include "engine/customchromium.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// A scripted pane for the window's tests: it records what the window asks of it, and raises the events
// a real engine would, including ones from pop-up windows and sub-frames.
class TFakeChromium final : public TCustomChromium
{
    Q_OBJECT

public:
    // Where an event comes from.
    enum class TFrom {
        MainFrame, // the pane's own browser, its main frame
        SubFrame,  // the pane's own browser, a frame inside the page: the engine does not report it
        NoFrame,   // the pane's own browser, no frame given
        Popup,     // a pop-up window opened by the pane's page
        NoBrowser, // no browser at all (handle 0)
    };

    TFakeChromium(QWidget *Parent, TCefWindowHandle Handle);

    QString Address() const override { return Url; }
    void Load(const QString &Address) override;
    void Reload() override { ++Reloads; }
    void Find(const QString &Text, bool Backward) override;
    qreal ZoomFactor() const override { return Zoom; }
    void SetZoomFactor(qreal Factor) override { Zoom = Factor; }
    void Print(QPrinter *Printer, TCefWindowHandle Browser) override;
    bool ReloadIfFailed() override;
    void SetRest(TPageApplication Application, std::chrono::milliseconds Delay) override
    {
        Rest = std::make_pair(Application, Delay);
    }

    QStringList *Journal = nullptr; // shared by all panes: "<pane name> <address>" for every load sent
    QString Url;                    // the main frame's current address
    QStringList Loaded;             // every address sent to the main frame, in order
    int Reloads = 0;                // reloads asked of the pane's browser
    int PopupReloads = 0;           // reloads asked of a pop-up's browser (the pane offers none)
    QStringList Searches;           // every Find: the text, with " <" appended when backwards
    qreal Zoom = 1.0;
    // Every Print: the browser's handle and the printer's output file; the printer is kept for printFinished.
    QList<QPair<TCefWindowHandle, QString>> Prints;
    bool Failed = false;   // the last main-frame load got no answer
    int FailedReloads = 0; // loads sent again by ReloadIfFailed
    // How the window asked the pane's page to rest while hidden; empty until it asked.
    std::optional<std::pair<TPageApplication, std::chrono::milliseconds>> Rest;

    void LoadStart(TFrom From = TFrom::MainFrame);
    void LoadEnd(TFrom From = TFrom::MainFrame, int HttpStatusCode = 200);
    // The main frame arrives at Address: its current address changes, then a load starts and ends.
    void Arrive(const QString &Address);
    // The main frame's load of Address gets no answer: a load starts and ends with no HTTP status.
    void FailToArrive(const QString &Address);
    void TitleChange(const QString &Title, TFrom From = TFrom::MainFrame);
    // A server (or proxy) asks for credentials; returns whether the provider answered them.
    bool AuthCredentials(bool IsProxy = false, QString *Username = nullptr, QString *Password = nullptr);
    // A response is to be saved; returns whether the pane has a handler for downloads, and its sink.
    std::pair<bool, ICefDownloadHandlerRef> GetDownloadHandler(const QString &FileName, TFrom From = TFrom::MainFrame,
                                                               qint64 ContentLength = -1);

    // The window handle of the browser an event from From carries.
    TCefWindowHandle HandleFrom(TFrom From) const;

private:
    TCefWindowHandle FHandle;
};

// The engine for the window's tests: creates fake panes and records its settings.
class TFakeEngine final : public IBrowserEngine
{
public:
    QString CachePath;
    QString Locale;
    QString CachePathAtStart; // the cache path in force when the first pane was created
    bool FailToStart = false;
    QString CacheProblemText;           // what CacheProblem() reports
    std::vector<TFakeChromium *> Panes; // in creation order
    QStringList Journal;                // every load sent to any pane, in order

    void SetCachePath(const QString &Path) override { CachePath = Path; }
    void SetLocale(const QString &Value) override { Locale = Value; }
    QString CacheProblem() const override { return CacheProblemText; }
    TCustomChromium *CreatePane(QWidget *Parent) override;
};
