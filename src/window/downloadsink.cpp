// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/downloadsink.h"

#include "widgets/statusbar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace {

// The name of the part file inside its folder: short, so that the engine's own temporary name beside it
// stays within the file system's limits whatever the chosen name.
const QString PartName = QStringLiteral("part");
// Part folders are hidden, and named so that a leftover one is recognised.
const QString PartFolderPrefix = QStringLiteral(".postvane-download-");
const QString PartFolderPattern = PartFolderPrefix + QStringLiteral("XXXXXX");
// The record of unfinished downloads, in the cache folder.
const QString RecordName = QStringLiteral("unfinished-downloads");
// A part folder that cannot be removed at once is tried again this often, this many times.
constexpr int ReleaseRetryMs = 250;
constexpr int ReleaseRetries = 20;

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

QString FromNativePath(const std::filesystem::path &Path)
{
    return QFile::decodeName(QByteArray::fromStdString(Path.string()));
}

// The file that writing to FileName reaches: FileName itself, or, when it is a symbolic link, the file at
// the end of its links (which need not exist yet). A link that leads nowhere (a loop) is left as it is;
// writing to it fails with the system's reason.
QString WrittenThrough(const QString &FileName)
{
    namespace fs = std::filesystem;
    fs::path Path = NativePath(FileName);
    bool Followed = false;
    constexpr int MostLinks = 40; // as many links in a row as the system follows
    for (int Link = 0; Link < MostLinks; ++Link) {
        std::error_code Error;
        if (!fs::is_symlink(fs::symlink_status(Path, Error)))
            break;
        const fs::path Target = fs::read_symlink(Path, Error);
        if (Error)
            break;
        // A relative link is read from the folder it lies in, as that folder really is ("..", links).
        fs::path Folder = fs::canonical(Path.parent_path().empty() ? fs::path(".") : Path.parent_path(), Error);
        if (Error)
            break;
        Path = Target.is_absolute() ? Target : Folder / Target;
        Followed = true;
    }
    return Followed ? FromNativePath(Path) : FileName;
}

// Writes the bytes of Part over Target, which keeps its own permissions and owner; the system's reason when
// it cannot.
QString WriteOver(const QString &Part, const QString &Target)
{
    QFile From(Part);
    if (!From.open(QIODevice::ReadOnly))
        return From.errorString();
    QFile To(Target);
    if (!To.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return To.errorString();
    constexpr qint64 BlockSize = 1 << 20;
    for (QByteArray Block; !(Block = From.read(BlockSize)).isEmpty();) {
        if (To.write(Block) != Block.size())
            return To.errorString();
    }
    if (From.error() != QFileDevice::NoError)
        return From.errorString();
    if (!To.flush())
        return To.errorString();
    return {};
}

// Makes the cache folder if it is not there yet, readable by its owner only, as the engine makes it.
void MakeCacheFolder(const QString &Folder)
{
    if (QFileInfo::exists(Folder))
        return;
    QDir().mkpath(QFileInfo(Folder).absolutePath());
    QDir().mkdir(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct TRecordEntry
{
    qint64 Pid;     // the run that keeps the part folder
    QString Folder; // absolute path
};

std::vector<TRecordEntry> ReadRecord(const QString &Record)
{
    std::vector<TRecordEntry> Entries;
    QFile File(Record);
    if (!File.open(QIODevice::ReadOnly))
        return Entries;
    for (const QByteArray &Line : File.readAll().split('\n')) {
        const qsizetype Blank = Line.indexOf(' ');
        bool Number = false;
        const qint64 Pid = Line.left(Blank).toLongLong(&Number);
        const QString Folder = QFile::decodeName(QByteArray::fromPercentEncoding(Line.mid(Blank + 1)));
        if (Blank > 0 && Number && QFileInfo(Folder).isAbsolute())
            Entries.push_back({Pid, Folder});
    }
    return Entries;
}

void WriteRecord(const QString &Record, const std::vector<TRecordEntry> &Entries)
{
    if (Entries.empty()) {
        QFile::remove(Record);
        return;
    }
    QByteArray Data;
    for (const TRecordEntry &Entry : Entries) {
        // Percent-encoded, so that any file name, line breaks included, fits on one line.
        Data += QByteArray::number(Entry.Pid) + ' ' + QFile::encodeName(Entry.Folder).toPercentEncoding("/") + '\n';
    }
    QSaveFile File(Record);
    if (File.open(QIODevice::WriteOnly) && File.write(Data) == Data.size())
        File.commit();
}

// Whether the run with this process number may still be working on its downloads. This run's own number
// was an earlier run's: the record is read before this run starts any download.
bool RunIsAlive(qint64 Pid)
{
    if (Pid <= 0 || Pid == QCoreApplication::applicationPid())
        return false;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(Pid), 0) == 0 || errno == EPERM;
#else
    return false;
#endif
}

// The files of a folder that still looks like a part folder of this program; nothing when it does not.
std::optional<QFileInfoList> PartFolderFiles(const QString &Folder)
{
    const QFileInfo Info(Folder);
    const QString Name = Info.fileName();
    if (Info.isSymLink() || !Info.isDir() || !Name.startsWith(PartFolderPrefix) ||
        Name.size() != PartFolderPattern.size())
        return std::nullopt;
#ifdef Q_OS_UNIX
    if (Info.ownerId() != ::geteuid())
        return std::nullopt;
#endif
    QFileInfoList Files =
        QDir(Folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &File : Files) {
        if (File.isSymLink() || !File.isFile())
            return std::nullopt;
    }
    return Files;
}

// Removes a part folder and its files, if it still looks like one; returns whether no folder is left there.
// Only what looks like a part folder goes (PartFolderFiles), and the folder only once it is empty: a file
// that comes into it meanwhile keeps it.
bool RemovePartFolder(const QString &Folder)
{
    if (const auto Files = PartFolderFiles(Folder)) {
        for (const QFileInfo &File : *Files)
            QFile::remove(File.absoluteFilePath());
        QDir().rmdir(Folder);
    }
    return !QFileInfo(Folder).exists() && !QFileInfo(Folder).isSymLink();
}

} // namespace

TDownloadParts::TDownloadParts(const QString &CacheFolder)
    : FCacheFolder(CacheFolder), FRecord(QDir(CacheFolder).filePath(RecordName))
{}

void TDownloadParts::Add(const QString &Folder) const
{
    MakeCacheFolder(FCacheFolder);
    std::vector<TRecordEntry> Entries = ReadRecord(FRecord);
    Entries.push_back({QCoreApplication::applicationPid(), Folder});
    WriteRecord(FRecord, Entries);
}

void TDownloadParts::Remove(const QString &Folder) const
{
    std::vector<TRecordEntry> Entries = ReadRecord(FRecord);
    const qint64 Pid = QCoreApplication::applicationPid();
    Entries.erase(std::remove_if(Entries.begin(), Entries.end(),
                                 [&](const TRecordEntry &Entry) { return Entry.Pid == Pid && Entry.Folder == Folder; }),
                  Entries.end());
    WriteRecord(FRecord, Entries);
}

void TDownloadParts::RemoveLeftovers() const
{
    if (!QFileInfo::exists(FRecord))
        return;
    std::vector<TRecordEntry> Kept;
    for (const TRecordEntry &Entry : ReadRecord(FRecord)) {
        if (RunIsAlive(Entry.Pid)) {
            Kept.push_back(Entry);
            continue;
        }
        RemovePartFolder(Entry.Folder);
    }
    WriteRecord(FRecord, Kept);
}

void TDownloadParts::Release(const QString &Folder) const
{
    if (RemovePartFolder(Folder)) {
        Remove(Folder);
        return;
    }
    // The engine may still be at work in it for a moment after a failure (it restarts an interrupted transfer
    // on its own before it takes the cancel): the folder is tried again, and stays in the record, for the
    // next start to remove, if it never comes free.
    if (!QCoreApplication::instance())
        return;
    auto *Retry = new QTimer(QCoreApplication::instance());
    Retry->setInterval(ReleaseRetryMs);
    QObject::connect(Retry, &QTimer::timeout, Retry, [Parts = *this, Folder, Retry, Tries = 0]() mutable {
        if (RemovePartFolder(Folder))
            Parts.Remove(Folder);
        else if (++Tries < ReleaseRetries)
            return;
        Retry->deleteLater();
    });
    Retry->start();
}

// A download's part folder: noted in the record while it exists, and removed with everything in it.
class TCefStreamDownloadHandler::TPartFolder
{
public:
    TPartFolder(std::unique_ptr<QTemporaryDir> Folder, const TDownloadParts &Parts, bool BesideTarget)
        : FFolder(std::move(Folder)), FParts(Parts), FBesideTarget(BesideTarget)
    {
        FFolder->setAutoRemove(false);
        FParts.Add(FFolder->path());
    }
    ~TPartFolder() { FParts.Release(FFolder->path()); }
    TPartFolder(const TPartFolder &) = delete;
    TPartFolder &operator=(const TPartFolder &) = delete;

    QString Part() const { return FFolder->filePath(PartName); }
    // Whether the part lies beside the file it is to replace, which a rename then does in one step.
    bool BesideTarget() const { return FBesideTarget; }

private:
    std::unique_ptr<QTemporaryDir> FFolder;
    TDownloadParts FParts;
    bool FBesideTarget;
};

TCefStreamDownloadHandler::TCefStreamDownloadHandler(TStatusBar *StatusBar, const QString &FileName,
                                                     const QString &CacheFolder)
    : FStatusBar(StatusBar), FFileName(QFileInfo(FileName).absoluteFilePath()), FParts(CacheFolder)
{}

TCefStreamDownloadHandler::~TCefStreamDownloadHandler() = default;

QString TCefStreamDownloadHandler::Start()
{
    if (FEnded || FPartFolder)
        return {};
    FTarget = WrittenThrough(FFileName);
    // Fail at once, with the system's reason, rather than after the whole download.
    if (const QString Problem = WriteProblem(FTarget); !Problem.isEmpty()) {
        Fail(Problem);
        return {};
    }
    // Beside the file, so that the finished file replaces it in one rename; in the cache folder when that
    // folder does not take it (a folder this user may not create anything in).
    auto Folder =
        std::make_unique<QTemporaryDir>(QFileInfo(FTarget).absolutePath() + QLatin1Char('/') + PartFolderPattern);
    const bool Beside = Folder->isValid();
    if (!Beside) {
        const QString Reason = Folder->errorString();
        MakeCacheFolder(FParts.CacheFolder());
        Folder = std::make_unique<QTemporaryDir>(QDir(FParts.CacheFolder()).filePath(PartFolderPattern));
        if (!Folder->isValid()) {
            Fail(Reason);
            return {};
        }
    }
    FPartFolder = std::make_unique<TPartFolder>(std::move(Folder), FParts, Beside);
    return FPartFolder->Part();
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
    const QString Part = FPartFolder->Part();
    if (FPartFolder->BesideTarget()) {
        // The replacement keeps the access rights of the file it replaces.
        if (const QFileInfo Old(FTarget); Old.exists())
            QFile::setPermissions(Part, Old.permissions());
        std::error_code Error;
        std::filesystem::rename(NativePath(Part), NativePath(FTarget), Error);
        if (Error) {
            Fail(QString::fromLocal8Bit(Error.message()));
            return;
        }
    } else if (const QString Problem = WriteOver(Part, FTarget); !Problem.isEmpty()) {
        Fail(Problem);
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
    Show(QCoreApplication::translate("TCefStreamDownloadHandler", "Download failed: %1").arg(Reason));
}
