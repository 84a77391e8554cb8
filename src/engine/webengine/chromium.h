#pragma once

#include "engine/customchromium.h"

#include <functional>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class TPanePage;

// A pane over Qt WebEngine: one view with its page in the shared profile, plus the pop-up windows its
// pages open. Pop-ups are separate top-level windows owned by the pane; their events reach the pane's
// handlers with their own window handles.
class TChromium final : public TCustomChromium
{
    Q_OBJECT

public:
    TChromium(QWidget *Parent, QWebEngineProfile *Profile, std::function<TCefWindowHandle()> NewHandle);

    ICefBrowserRef Browser() const override;
    void Find(const QString &Text, bool Backward) override;
    qreal ZoomFactor() const override;
    void SetZoomFactor(qreal Factor) override;
    void Print(QPrinter *Printer, TCefWindowHandle Browser) override;
    bool ReloadIfFailed() override;

    // The view and page of the pane's own browser (for the engine's own tests).
    QWebEngineView *View() const { return FView; }
    QWebEnginePage *Page() const;

private:
    void Attach(TPanePage *Page);
    QWebEnginePage *OpenPopup();
    void DownloadRequested(QWebEngineDownloadRequest *Request);
    // The view of the pane's own page or of a pop-up's page, by its browser's window handle.
    QWebEngineView *ViewOf(TCefWindowHandle Browser) const;

    QWebEngineProfile *FProfile;
    std::function<TCefWindowHandle()> FNewHandle;
    QWebEngineView *FView;
    bool FFinding = false; // a search runs in the pane's page
};
