// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/downloadlink.h"

#include <QFileInfo>
#include <QMetaEnum>

namespace {

// Why a download ended without all of its bytes, for the status bar.
QString FailureReason(const QWebEngineDownloadRequest *Request)
{
    if (Request->state() == QWebEngineDownloadRequest::DownloadCancelled)
        return QStringLiteral("cancelled");
    const int Reason = Request->interruptReason();
    // The engine knows more reasons than the toolkit names; for those the toolkit's text is wrong.
    if (QMetaEnum::fromType<QWebEngineDownloadRequest::DownloadInterruptReason>().valueToKey(Reason))
        return Request->interruptReasonString();
    // A reason the engine has and the toolkit does not name: fewer bytes came than were announced.
    constexpr int ServerContentLengthMismatch = 38;
    if (Reason == ServerContentLengthMismatch)
        return QStringLiteral("the server ended the transfer early");
    return QStringLiteral("interrupted (reason %1)").arg(Reason);
}

} // namespace

TDownloadLink::TDownloadLink(QObject *Parent, QWebEngineDownloadRequest *Request, ICefDownloadHandlerRef Handler,
                             const QString &Path)
    : QObject(Parent), FId(Request->id()), FHandler(std::move(Handler)), FPath(Path)
{
    Attach(Request);
}

bool TDownloadLink::Resume(QWebEngineDownloadRequest *Request)
{
    if (!FHandler || Request->id() != FId || Request == FRequest)
        return false;
    if (FRequest)
        disconnect(FRequest, nullptr, this, nullptr);
    Attach(Request);
    return true;
}

void TDownloadLink::Attach(QWebEngineDownloadRequest *Request)
{
    FRequest = Request;
    connect(Request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this] {
        if (FRequest->state() == QWebEngineDownloadRequest::DownloadInProgress)
            FHandler->DataReceived(FRequest->receivedBytes());
    });
    connect(Request, &QWebEngineDownloadRequest::stateChanged, this, &TDownloadLink::StateChanged);
    const QFileInfo Target(FPath);
    Request->setDownloadDirectory(Target.absolutePath());
    Request->setDownloadFileName(Target.fileName());
    Request->accept();
}

void TDownloadLink::StateChanged(QWebEngineDownloadRequest::DownloadState State)
{
    QWebEngineDownloadRequest *Request = FRequest;
    if (State == QWebEngineDownloadRequest::DownloadCompleted) {
        End();
        FHandler->DownloadComplete();
    } else if (State == QWebEngineDownloadRequest::DownloadCancelled ||
               State == QWebEngineDownloadRequest::DownloadInterrupted) {
        End();
        const QString Reason = FailureReason(Request);
        // An interrupted download is not finished for the engine until it is cancelled: it would keep
        // its partial file for a resume that never comes, or restart the transfer on its own. Cancelled
        // first, so that the engine has let go of the part folder by the time the sink removes it.
        if (State == QWebEngineDownloadRequest::DownloadInterrupted)
            Request->cancel();
        FHandler->DownloadFailed(Reason);
    } else {
        return;
    }
    // The engine is done with the download: release the sink, and with it its file.
    FHandler.reset();
    Request->deleteLater();
    deleteLater();
}

void TDownloadLink::End() { disconnect(FRequest, nullptr, this, nullptr); }
