// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/cefinterfaces.h"
#include "engine/credentials.h"
#include "engine/restpolicy.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class QPrinter;

// A browser pane: a control of the window that hosts one browser of the engine in a child window of its
// own, filling the pane. The pane reports what its pages do as signals (load start, load end, title), which
// the window connects to its handlers; where the engine waits for an answer (credentials, a download's
// sink, a device) the window sets the answering object or callback instead. Pop-up windows opened by the
// pane's pages report through the same pane, with browser window handles of their own. Only main-frame
// loads are reported: what the frames inside a page load is the page's business.
class TCustomChromium : public QWidget
{
    Q_OBJECT

public:
    // What a page of the provider may use of the user's devices.
    enum class TMediaAccess { Camera, Microphone, CameraAndMicrophone, Screen, ScreenWithAudio };

    // A response of one of the pane's pages that is to be saved.
    struct TDownloadOffer
    {
        TCefWindowHandle Browser = 0; // the browser whose page asked for it
        QString MimeType;
        QString FileName;          // the name the server suggests
        qint64 ContentLength = -1; // -1 when unknown
    };

    // Answers a download with the sink to write it into; no sink (or no callback) lets the engine drop it.
    std::function<ICefDownloadHandlerRef(const TDownloadOffer &Offer)> OnGetDownloadHandler;
    // Answers a page's request for camera, microphone or screen: true to allow it. Unset: refused.
    std::function<bool(const QString &Site, TMediaAccess What)> OnMediaAccessRequest;

    explicit TCustomChromium(QWidget *parent);

    // Who answers the pane's credentials requests; with nobody, they are declined.
    void SetCredentialsProvider(ICredentialsProvider *Provider) { FCredentials = Provider; }
    ICredentialsProvider *CredentialsProvider() const { return FCredentials; }

    // The window handle of the pane's own browser, taken when the browser was created.
    TCefWindowHandle BrowserHandle() const { return FBrowserHandle; }
    // The pane's own visibility as a control; hiding keeps the browser and its page.
    bool Visible() const { return !isHidden(); }

    // The current address of the pane's own page, as one complete string: scheme, host, path, query and
    // fragment; empty before the first page.
    virtual QString Address() const = 0;
    // Starts loading Address in the pane's own browser; returns at once, load events follow later.
    virtual void Load(const QString &Address) = 0;
    // Loads the pane's own page again, using the cache as usual.
    virtual void Reload() = 0;

    // The engine side: report an event, or ask for an answer.
    void DoLoadStart(TCefWindowHandle Browser);
    void DoLoadEnd(TCefWindowHandle Browser, int HttpStatusCode);
    void DoTitleChange(TCefWindowHandle Browser, const QString &Title);
    std::optional<TCredentials> DoAuthCredentials(const TCredentialsRequest &Request);
    ICefDownloadHandlerRef DoGetDownloadHandler(const TDownloadOffer &Offer);
    bool DoMediaAccessRequest(const QString &Site, TMediaAccess What);
    void DoOpenOutside(const QString &Address);
    void DoCompose(const QString &Mailto);

    // What the window offers on the page a pane shows.
    // Looks for Text in the page from the current match on, backwards when Backward; findResult follows.
    // An empty Text ends the search and clears its marks.
    virtual void Find(const QString &Text, bool Backward) = 0;
    // The page's zoom, 1.0 for 100 %; it stays when the pane goes to another page.
    virtual qreal ZoomFactor() const = 0;
    virtual void SetZoomFactor(qreal Factor) = 0;
    // Prints the page of the browser whose window handle is Browser (the pane's own or one of its pop-ups')
    // on Printer, which must live until printFinished.
    virtual void Print(QPrinter *Printer, TCefWindowHandle Browser) = 0;
    // Loads the page again when the pane's last main-frame load got no answer (no network, the server out
    // of reach); returns whether it did.
    virtual bool ReloadIfFailed() = 0;
    // While the pane is hidden, its page rests as RestingState decides for a page of Application with the
    // rest delay Delay (zero: never); shown again, it is active, and a discarded page loads its address
    // afresh. Until this is called the page never rests.
    virtual void SetRest(TPageApplication Application, std::chrono::milliseconds Delay)
    {
        Q_UNUSED(Application)
        Q_UNUSED(Delay)
    }

signals:
    // A page of the pane (its own browser's or a pop-up's, by Browser) started loading.
    void loadStarted(TCefWindowHandle Browser);
    // A page of the pane finished loading; HttpStatusCode is 200 for success, the HTTP error status where
    // one is known, 0 otherwise.
    void loadEnded(TCefWindowHandle Browser, int HttpStatusCode);
    // A page of the pane has a new title.
    void titleChanged(TCefWindowHandle Browser, const QString &Title);
    // A page of the pane was to show Address, a web page that is not the provider's: the pane did not
    // load it, and it is for the user's browser.
    void openOutsideRequested(const QString &Address);
    // A page of the pane followed a mailto: link (Mailto, the whole address): the pane did not load it.
    void composeRequested(const QString &Mailto);
    // The search's current match (1-based; 0 when there is none) and the number of matches.
    void findResult(int Active, int Total);
    // A page asked to be printed (window.print()); Browser is the window handle of its browser.
    void printRequested(TCefWindowHandle Browser);
    void printFinished(bool Ok);
    // Ctrl and the mouse wheel over the page: +1 to zoom in, -1 to zoom out. The engine's own wheel zoom
    // is left out, so that the window's steps apply.
    void wheelZoom(int Direction);

protected:
    // Makes Window the browser's window: placed at the pane's top-left corner with the pane's size, resized
    // with it, and the receiver of the pane's keyboard focus.
    void SetBrowserWindow(QWidget *Window, TCefWindowHandle Handle);

private:
    QPointer<QWidget> FBrowserWindow;
    TCefWindowHandle FBrowserHandle = 0;
    ICredentialsProvider *FCredentials = nullptr;
};

// Whether an event from the browser Browser concerns Pane's page itself: its own browser, not a pop-up's.
inline bool PaneEventConcerns(const TCustomChromium *Pane, TCefWindowHandle Browser)
{
    return Browser != 0 && Browser == Pane->BrowserHandle();
}
