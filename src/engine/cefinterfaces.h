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

// A download sink. The engine writes the bytes into FileName() itself and reports its progress here; the
// engine holds the only reference once the download request has been answered, and drops it when the
// download has ended.
class ICefDownloadHandler
{
public:
    virtual ~ICefDownloadHandler() = default;
    // The file the engine writes the download into.
    virtual QString FileName() const = 0;
    // Bytes have arrived; Received is the number of bytes written so far.
    virtual void DataReceived(qint64 Received) = 0;
    // Every byte is in the file.
    virtual void DownloadComplete() = 0;
    // The download ended without all of its bytes (cancelled, cut off, or the file could not be written).
    virtual void DownloadFailed(const QString &Reason) = 0;
};
using ICefDownloadHandlerRef = std::shared_ptr<ICefDownloadHandler>;
