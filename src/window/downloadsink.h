#pragma once

#include "engine/cefinterfaces.h"

#include <QPointer>
#include <QString>
#include <memory>

class QTemporaryDir;
class TStatusBar;

// The download sink: one per confirmed download. It owns the file the engine writes into, a part file in
// a private folder next to the chosen file, and moves it over the chosen file in one rename once every
// byte is in; a download that fails leaves the chosen file as it was. Its progress and its end are
// written into panel 0 of the status bar.
class TCefStreamDownloadHandler final : public ICefDownloadHandler
{
public:
    TCefStreamDownloadHandler(TStatusBar *StatusBar, const QString &FileName);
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
    void Show(const QString &Text) const;
    void Fail(const QString &Reason);

    QPointer<TStatusBar> FStatusBar;
    QString FFileName;
    std::unique_ptr<QTemporaryDir> FPartFolder;
    bool FEnded = false;
};
