// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/cefinterfaces.h"

#include <QPointer>
#include <QString>
#include <memory>

class QTemporaryDir;
class TStatusBar;

// The record of the part folders that downloads under way keep, in the program's cache folder. A run that
// ends without winding its downloads down (killed, crashed, the machine switched off) leaves its part
// folders behind, beside the user's files; the next run removes them. Keeping the record is best effort: a
// record that cannot be written never stops a download.
class TDownloadParts
{
public:
    explicit TDownloadParts(const QString &CacheFolder);

    // Notes Folder as a part folder of this run, and lets it go again.
    void Add(const QString &Folder) const;
    void Remove(const QString &Folder) const;
    // Removes the part folder Folder of this run (as RemoveLeftovers would) and lets it go from the record. A
    // folder that something still writes into is tried again for a few seconds, and stays in the record until
    // it is gone, so that the next start removes it should it never come free in this run.
    void Release(const QString &Folder) const;
    // Removes the part folders that runs no longer running left behind, and drops them from the record.
    // Only a folder the record names that still looks like a part folder goes: a folder (not a link) of the
    // part folders' name, this user's, holding nothing but files.
    void RemoveLeftovers() const;

    QString CacheFolder() const { return FCacheFolder; }

private:
    QString FCacheFolder;
    QString FRecord;
};

// The download sink: one per confirmed download. It owns the file the engine writes into, a part file in a
// private folder, and puts its bytes in the chosen file once every byte is in; a download that fails leaves
// the chosen file as it was. The part folder lies beside the file that receives the bytes, which the
// finished part then replaces in one rename; where that folder does not let this user create anything, the
// part folder lies in the cache folder, and the finished bytes are written over the file. A chosen name that
// is a symbolic link is written through: the file at the end of the link receives the bytes, and the link
// stays. Its progress and its end are written into panel 0 of the status bar.
class TCefStreamDownloadHandler final : public ICefDownloadHandler
{
public:
    TCefStreamDownloadHandler(TStatusBar *StatusBar, const QString &FileName, const QString &CacheFolder);
    // Removes the part file and its folder, if they are still there.
    ~TCefStreamDownloadHandler() override;
    TCefStreamDownloadHandler(const TCefStreamDownloadHandler &) = delete;
    TCefStreamDownloadHandler &operator=(const TCefStreamDownloadHandler &) = delete;

    QString Start() override;
    void DataReceived(qint64 Received) override;
    void DownloadComplete() override;
    void DownloadFailed(const QString &Reason) override;

    // The chosen file, as an absolute path.
    QString FileName() const { return FFileName; }

private:
    class TPartFolder;

    void Show(const QString &Text) const;
    void Fail(const QString &Reason);

    QPointer<TStatusBar> FStatusBar;
    QString FFileName;
    QString FTarget; // the file that receives the bytes: the chosen one, or the one its links lead to
    TDownloadParts FParts;
    std::unique_ptr<TPartFolder> FPartFolder;
    bool FEnded = false;
};
