// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/cefinterfaces.h"

#include <QObject>
#include <QPointer>
#include <QWebEngineDownloadRequest>

// Keeps a download's sink for as long as the engine works on the download, and tells it what the engine
// reports. A download that broke off is resumed by the engine under a fresh request with the same id; the
// link follows it there, so that the user is asked once and the sink sees one download from start to end.
class TDownloadLink final : public QObject
{
public:
    // Accepts Request into the file at Path; the link belongs to Parent until the download has ended.
    TDownloadLink(QObject *Parent, QWebEngineDownloadRequest *Request, ICefDownloadHandlerRef Handler,
                  const QString &Path);

    // Takes over Request if it resumes this link's download.
    bool Resume(QWebEngineDownloadRequest *Request);

private:
    void Attach(QWebEngineDownloadRequest *Request);
    void StateChanged(QWebEngineDownloadRequest::DownloadState State);
    // Hears nothing more of the request, whose winding down (cancelling included) reports again.
    void End();

    quint32 FId;
    QPointer<QWebEngineDownloadRequest> FRequest;
    ICefDownloadHandlerRef FHandler;
    QString FPath;
};
