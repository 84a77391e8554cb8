#include "window/downloadsink.h"

#include "widgets/statusbar.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

namespace {

// The name of the part file inside its folder: short, so that the engine's own temporary name beside it
// stays within the file system's limits whatever the chosen name.
const QString PartName = QStringLiteral("part");

// Why FileName cannot be written, in the system's words; empty when it can. An existing file is opened
// without being changed; a new one is created and removed again.
QString WriteProblem(const QString &FileName)
{
    const QFileInfo Info(FileName);
    const bool Existed = Info.exists() || Info.isSymLink();
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Append))
        return File.errorString();
    File.close();
    if (!Existed)
        File.remove();
    return {};
}

std::filesystem::path NativePath(const QString &FileName)
{
    return std::filesystem::path(QFile::encodeName(FileName).toStdString());
}

} // namespace

TCefStreamDownloadHandler::TCefStreamDownloadHandler(TStatusBar *StatusBar, const QString &FileName)
    : FStatusBar(StatusBar), FFileName(QFileInfo(FileName).absoluteFilePath())
{
}

TCefStreamDownloadHandler::~TCefStreamDownloadHandler() = default;

QString TCefStreamDownloadHandler::Start()
{
    if (FEnded || FPartFolder)
        return {};
    // Fail at once, with the system's reason, rather than after the whole download.
    if (const QString Problem = WriteProblem(FFileName); !Problem.isEmpty()) {
        Fail(Problem);
        return {};
    }
    // In the chosen file's folder, so that the finished file replaces it in one rename.
    auto Folder = std::make_unique<QTemporaryDir>(QFileInfo(FFileName).absolutePath() +
                                                  QStringLiteral("/.postvane-download-XXXXXX"));
    if (!Folder->isValid()) {
        Fail(Folder->errorString());
        return {};
    }
    FPartFolder = std::move(Folder);
    return FPartFolder->filePath(PartName);
}

void TCefStreamDownloadHandler::DataReceived(qint64 Received)
{
    if (FEnded)
        return;
    Show(QStringLiteral("Downloading ... %1 Kb").arg(Received / 1000));
}

void TCefStreamDownloadHandler::DownloadComplete()
{
    if (FEnded || !FPartFolder)
        return;
    const QString Part = FPartFolder->filePath(PartName);
    // The replacement keeps the access rights of the file it replaces.
    if (const QFileInfo Old(FFileName); Old.exists())
        QFile::setPermissions(Part, Old.permissions());
    std::error_code Error;
    std::filesystem::rename(NativePath(Part), NativePath(FFileName), Error);
    if (Error) {
        Fail(QString::fromLocal8Bit(Error.message()));
        return;
    }
    FEnded = true;
    FPartFolder.reset();
    Show(QStringLiteral("Download complete"));
}

void TCefStreamDownloadHandler::DownloadFailed(const QString &Reason)
{
    if (!FEnded)
        Fail(Reason);
}

void TCefStreamDownloadHandler::Show(const QString &Text) const
{
    // The window may be gone while the engine winds a download down.
    if (FStatusBar)
        FStatusBar->SetPanelText(0, Text);
}

void TCefStreamDownloadHandler::Fail(const QString &Reason)
{
    FEnded = true;
    FPartFolder.reset();
    Show(QStringLiteral("Download failed: ") + Reason);
}
