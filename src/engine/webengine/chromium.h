// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/customchromium.h"
#include "engine/webengine/panepage.h"

#include <QPointer>
#include <functional>
#include <vector>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class TPaneRest;

// A pane over Qt WebEngine: one view with its page in the shared profile, plus the pop-up windows its
// pages open. Pop-ups are top-level windows of their own, closed with the pane; their pages report
// through the pane with their own window handles.
class TChromium final : public TCustomChromium, public IPopupOpener
{
    Q_OBJECT

public:
    TChromium(QWidget *Parent, QWebEngineProfile *Profile, std::function<TCefWindowHandle()> NewHandle);
    ~TChromium() override;

    QString Address() const override;
    void Load(const QString &Address) override;
    void Reload() override;
    void Find(const QString &Text, bool Backward) override;
    qreal ZoomFactor() const override;
    void SetZoomFactor(qreal Factor) override;
    void Print(QPrinter *Printer, TCefWindowHandle Browser) override;
    bool ReloadIfFailed() override;
    void SetRest(TPageApplication Application, std::chrono::milliseconds Delay) override;

    // The view and page of the pane's own browser (for the engine's own tests).
    QWebEngineView *View() const { return FView; }
    QWebEnginePage *Page() const;

    // Opens a pop-up window for one of the pane's pages; returns its page.
    QWebEnginePage *OpenPopup() override;
    // A download asked for by one of the pane's pages: asks the window for a sink, and hands the engine
    // the file to write, or drops the download.
    void DownloadRequested(TPanePage *RequestPage, QWebEngineDownloadRequest *Request);
    // Takes over Request if it resumes one of the pane's running downloads.
    bool ResumeDownload(QWebEngineDownloadRequest *Request);

private:
    // The view of the pane's own page or of a pop-up's page, by its browser's window handle.
    QWebEngineView *ViewOf(TCefWindowHandle Browser) const;

    QWebEngineProfile *FProfile;
    std::function<TCefWindowHandle()> FNewHandle;
    QWebEngineView *FView;
    // Open pop-up windows. They have no parent, so that the window system treats them as windows of their
    // own; each deletes itself when closed, and the pane deletes those still open.
    std::vector<QPointer<QWebEngineView>> FPopups;
    bool FFinding = false;     // a search runs in the pane's page
    QPointer<TPaneRest> FRest; // how the pane's page rests while hidden; owned by the page
};
