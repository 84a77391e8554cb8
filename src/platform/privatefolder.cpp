// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/privatefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString Absolute(const QString &Path) { return QDir::cleanPath(QDir::current().absoluteFilePath(Path)); }

QString Shown(const QString &Path) { return QDir::toNativeSeparators(Path); }

#ifdef Q_OS_UNIX

// A descriptor closed when it goes.
class TDescriptor
{
public:
    explicit TDescriptor(int Fd) : FFd(Fd) {}
    ~TDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

QString BelongsToAnother(const QString &Path) { return QStringLiteral("%1 belongs to another user").arg(Shown(Path)); }

// The first entry of the open folder Folder (at Path) that another user owns, links not followed; the
// engine keeps its cookie store at the top or in "Network", so that folder's entries are looked at too.
QString ForeignEntry(int Folder, const QString &Path, bool Deeper)
{
    const int Copy = ::fcntl(Folder, F_DUPFD_CLOEXEC, 0);
    if (Copy < 0)
        return QString();
    DIR *Listing = ::fdopendir(Copy);
    if (!Listing) {
        ::close(Copy);
        return QString();
    }
    QString Found;
    QStringList Inner;
    while (const dirent *Entry = ::readdir(Listing)) {
        const QByteArray Name(Entry->d_name);
        if (Name == "." || Name == "..")
            continue;
        struct stat Status = {};
        if (::fstatat(Folder, Name.constData(), &Status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString Child = Path + QLatin1Char('/') + QFile::decodeName(Name);
        if (Status.st_uid != ::geteuid()) {
            Found = Child;
            break;
        }
        if (Deeper && S_ISDIR(Status.st_mode) && Name == "Network")
            Inner << QFile::decodeName(Name);
    }
    ::closedir(Listing);
    for (qsizetype I = 0; Found.isEmpty() && I < Inner.size(); ++I) {
        const TDescriptor Sub(
            ::openat(Folder, QFile::encodeName(Inner[I]).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (Sub.Get() >= 0)
            Found = ForeignEntry(Sub.Get(), Path + QLatin1Char('/') + Inner[I], false);
    }
    return Found;
}

// What ForeignFolderProblem says of the open folder Folder.
QString ForeignOpenFolder(int Folder, const QString &Path)
{
    struct stat Status = {};
    if (::fstat(Folder, &Status) != 0)
        return QString();
    if (Status.st_uid != ::geteuid())
        return BelongsToAnother(Path);
    if (const QString Entry = ForeignEntry(Folder, Path, true); !Entry.isEmpty())
        return QStringLiteral("%1 holds %2, which belongs to another user").arg(Shown(Path), Shown(Entry));
    return QString();
}

#endif

} // namespace

QString ForeignFolderProblem(const QString &Path)
{
#ifdef Q_OS_UNIX
    const QString Folder = Absolute(Path);
    const QByteArray Name = QFile::encodeName(Folder);
    struct stat Status = {};
    if (::lstat(Name.constData(), &Status) != 0)
        return QString();
    if (S_ISLNK(Status.st_mode))
        return QStringLiteral("%1 is a symbolic link").arg(Shown(Folder));
    if (!S_ISDIR(Status.st_mode))
        return QString();
    const TDescriptor Open(::open(Name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (Open.Get() < 0) {
        if (errno == ELOOP)
            return QStringLiteral("%1 is a symbolic link").arg(Shown(Folder));
        // A folder this process cannot open is not the user's sign-in either way.
        return Status.st_uid != ::geteuid() ? BelongsToAnother(Folder) : QString();
    }
    return ForeignOpenFolder(Open.Get(), Folder);
#else
    Q_UNUSED(Path);
    return QString();
#endif
}

QString MakePrivateFolder(const QString &Path)
{
    if (const QString Foreign = ForeignFolderProblem(Path); !Foreign.isEmpty())
        return Foreign;
    // The missing folders, outermost first: made one at a time, so that a failure names the folder that
    // could not be made and the system's reason. A dangling symbolic link does not "exist", but nothing
    // can be made in its place either.
    QStringList Missing;
    for (QFileInfo At(Absolute(Path)); !At.exists() && !At.isSymLink() && !At.isRoot();
         At = QFileInfo(At.absolutePath()))
        Missing.prepend(At.absoluteFilePath());
    for (const QString &Folder : Missing) {
        // Only the folder itself is private: its parents are ordinary folders of the user's.
        errno = 0;
        const bool Made = Folder == Missing.last()
            ? QDir().mkdir(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            : QDir().mkdir(Folder);
        const int Error = errno;
        if (!Made && !QFileInfo(Folder).isDir()) {
            const QString Why = Error != 0 ? qt_error_string(Error) : QString();
            return QStringLiteral("cannot create %1").arg(Shown(Folder)) +
                (Why.isEmpty() ? QString() : QStringLiteral(": ") + Why);
        }
    }
#ifdef Q_OS_UNIX
    // From here on the folder is held open, links not followed: what is checked and made private is the
    // folder itself, even if another user managed to put something at its name a moment ago.
    const QString Folder = Absolute(Path);
    const TDescriptor Open(
        ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (Open.Get() < 0) {
        const int Error = errno;
        if (Error == ENOTDIR || Error == ELOOP || Error == ENOENT)
            return QStringLiteral("%1 is not a folder").arg(Shown(Folder));
        return QStringLiteral("cannot open %1: %2").arg(Shown(Folder), qt_error_string(Error));
    }
    if (const QString Foreign = ForeignOpenFolder(Open.Get(), Folder); !Foreign.isEmpty())
        return Foreign;
    struct stat Status = {};
    if (::fstat(Open.Get(), &Status) != 0)
        return QStringLiteral("cannot open %1: %2").arg(Shown(Folder), qt_error_string(errno));
    if ((Status.st_mode & 077) != 0) {
        if (::fchmod(Open.Get(), S_IRWXU) != 0)
            return QStringLiteral("cannot make %1 private: %2").arg(Shown(Folder), qt_error_string(errno));
        qInfo("postvane: %s was open to other users (mode %03o); only its owner may open it now",
              qPrintable(Shown(Folder)), unsigned(Status.st_mode & 07777));
    }
#else
    if (!QFileInfo(Path).isDir())
        return QStringLiteral("%1 is not a folder").arg(Shown(Path));
#endif
    // The permission bits do not tell everything (a read-only file system, access control lists): what
    // counts is whether a file can be made there.
    QTemporaryFile Probe(QDir(Path).filePath(QStringLiteral(".write-probe-XXXXXX")));
    if (!Probe.open())
        return QStringLiteral("cannot write in %1: %2").arg(Shown(Path), Probe.errorString());
    return QString();
}
