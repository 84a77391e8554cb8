// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

// What the window sees of the engine's browsers: each pane's own browser and each pop-up window's browser
// has a window handle of its own, never 0, which the pane's events carry.

using TCefWindowHandle = quint64;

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
