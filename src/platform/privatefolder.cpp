// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/privatefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString Absolute(const QString &Path) { return QDir::cleanPath(QDir::current().absoluteFilePath(Path)); }

QString Shown(const QString &Path) { return QDir::toNativeSeparators(Path); }

// The reasons are shown to the user, in the user's language.
QString Said(const char *Text) { return QCoreApplication::translate("TPrivateFolder", Text); }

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

QString BelongsToAnother(const QString &Path)
{
    return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "%1 belongs to another user")).arg(Shown(Path));
}

QString IsLink(const QString &Path)
{
    return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "%1 is a symbolic link")).arg(Shown(Path));
}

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

// Whether users other than this process's may rename or remove what a folder holds: they may write it, and
// its sticky bit does not keep them to their own entries. A folder writable by its group counts unless the
// group is the user's own, with nobody else in it.
bool OthersMayReplaceEntries(const struct stat &Status)
{
    if ((Status.st_mode & S_ISVTX) != 0)
        return false;
    if ((Status.st_mode & S_IWOTH) != 0)
        return true;
    if ((Status.st_mode & S_IWGRP) == 0)
        return false;
    if (Status.st_gid != ::getegid())
        return true;
    const group *Group = ::getgrgid(Status.st_gid);
    const passwd *User = ::getpwuid(::geteuid());
    if (!Group || !User)
        return true;
    for (char *const *Member = Group->gr_mem; *Member; ++Member)
        if (std::strcmp(*Member, User->pw_name) != 0)
            return true;
    return false;
}

// The first folder above Folder (an absolute, clean path) in which other users could put a folder of theirs
// in its place: by the names as written, and by where its parent folder really is when a link leads there.
QString OpenParent(const QString &Folder)
{
    QStringList Chain;
    for (QString At = QFileInfo(Folder).path(); !Chain.contains(At); At = QFileInfo(At).path())
        Chain << At;
    // Where the nearest folder above that exists really is, its links followed.
    QString Real;
    for (qsizetype I = 0; Real.isEmpty() && I < Chain.size(); ++I)
        Real = QFileInfo(Chain.at(I)).canonicalFilePath();
    for (QString At = Real; !At.isEmpty() && !Chain.contains(At); At = QFileInfo(At).path())
        Chain << At;
    for (const QString &At : std::as_const(Chain)) {
        struct stat Status = {};
        // A link's own mode says nothing; the folder it leads to is in the chain itself.
        if (::lstat(QFile::encodeName(At).constData(), &Status) == 0 && S_ISDIR(Status.st_mode) &&
            OthersMayReplaceEntries(Status))
            return At;
    }
    return QString();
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
        return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "%1 holds %2, which belongs to another user"))
            .arg(Shown(Path), Shown(Entry));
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
    if (::lstat(Name.constData(), &Status) == 0) {
        if (S_ISLNK(Status.st_mode))
            return IsLink(Folder);
        if (S_ISDIR(Status.st_mode)) {
            const TDescriptor Open(::open(Name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (Open.Get() < 0) {
                if (errno == ELOOP)
                    return IsLink(Folder);
                // A folder this process cannot open is not the user's sign-in either way.
                if (Status.st_uid != ::geteuid())
                    return BelongsToAnother(Folder);
            } else if (const QString Problem = ForeignOpenFolder(Open.Get(), Folder); !Problem.isEmpty()) {
                return Problem;
            }
        }
    }
    // Whoever may replace the folder, or one it is in, controls it as much as its owner: missing, it would
    // be made where another user could swap it for one of theirs.
    if (const QString Parent = OpenParent(Folder); !Parent.isEmpty())
        return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "%1 is in %2, which other users may change"))
            .arg(Shown(Folder), Shown(Parent));
    return QString();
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
            if (Error == 0)
                return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "cannot create %1")).arg(Shown(Folder));
            return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "cannot create %1: %2"))
                .arg(Shown(Folder), qt_error_string(Error));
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
            return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "%1 is not a folder")).arg(Shown(Folder));
        return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "cannot open %1: %2"))
            .arg(Shown(Folder), qt_error_string(Error));
    }
    if (const QString Foreign = ForeignOpenFolder(Open.Get(), Folder); !Foreign.isEmpty())
        return Foreign;
    struct stat Status = {};
    if (::fstat(Open.Get(), &Status) != 0)
        return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "cannot open %1: %2"))
            .arg(Shown(Folder), qt_error_string(errno));
    if ((Status.st_mode & 077) != 0) {
        if (::fchmod(Open.Get(), S_IRWXU) != 0)
            return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "cannot make %1 private: %2"))
                .arg(Shown(Folder), qt_error_string(errno));
        qInfo("postvane: %s was open to other users (mode %03o); only its owner may open it now",
              qPrintable(Shown(Folder)), unsigned(Status.st_mode & 07777));
    }
#else
    if (!QFileInfo(Path).isDir())
        return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "%1 is not a folder")).arg(Shown(Path));
#endif
    // The permission bits do not tell everything (a read-only file system, access control lists): what
    // counts is whether a file can be made there.
    QTemporaryFile Probe(QDir(Path).filePath(QStringLiteral(".write-probe-XXXXXX")));
    if (!Probe.open())
        return Said(QT_TRANSLATE_NOOP("TPrivateFolder", "cannot write in %1: %2"))
            .arg(Shown(Path), Probe.errorString());
    return QString();
}
