#pragma once

#include <QString>
#include <memory>

// What the window sees of the engine's browsers. Every event hands out fresh objects, so handlers compare
// window handles, never the objects themselves.

using TCefWindowHandle = quint64;

class ICefFrame
{
public:
    virtual ~ICefFrame() = default;
    virtual bool IsMain() const = 0;
    // The frame's current address as one complete string: scheme, host, path, query and fragment.
    virtual QString GetUrl() const = 0;
    // Starts navigating the frame; returns at once, load events follow later.
    virtual void LoadUrl(const QString &Url) = 0;
};
using ICefFrameRef = std::shared_ptr<ICefFrame>;

class ICefBrowser
{
public:
    virtual ~ICefBrowser() = default;
    virtual TCefWindowHandle GetWindowHandle() const = 0;
    virtual ICefFrameRef GetMainFrame() const = 0;
    // Reloads the current page, using the cache as usual.
    virtual void Reload() = 0;
};
using ICefBrowserRef = std::shared_ptr<ICefBrowser>;

// A download sink: what the window hands the engine for a download it has accepted. The engine writes the
// bytes into the file that Start() names and reports its progress here; it holds the only reference once
// the download request has been answered, and drops it when the download has ended.
class ICefDownloadHandler
{
public:
    virtual ~ICefDownloadHandler() = default;
    // Called once, right after the request has been answered: prepares the file the engine is to write
    // into and returns its path. Empty when the chosen file cannot be written; the sink has then reported
    // why, and the engine drops the download.
    virtual QString Start() = 0;
    // Bytes have arrived; Received is the number of bytes written so far.
    virtual void DataReceived(qint64 Received) = 0;
    // Every byte is in the file that Start() named, and the engine has let go of it.
    virtual void DownloadComplete() = 0;
    // The download ended without all of its bytes: cancelled, cut off, or the file could not be written.
    virtual void DownloadFailed(const QString &Reason) = 0;
};
using ICefDownloadHandlerRef = std::shared_ptr<ICefDownloadHandler>;
