#include "platform/privatefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

QString MakePrivateFolder(const QString &Path)
{
    const QString Shown = QDir::toNativeSeparators(Path);
    const QFileInfo Info(Path);
    // A dangling symbolic link does not "exist", but nothing can be made in its place either.
    if (!Info.exists() && !Info.isSymLink()) {
        // Only the folder itself is private: its parents are ordinary folders of the user's.
        errno = 0;
        if (!QDir().mkpath(Info.absolutePath()) || !QDir().mkdir(Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            const int Error = errno;
            if (!QFileInfo(Path).isDir()) {
                const QString Why = Error != 0 ? qt_error_string(Error) : QString();
                return QStringLiteral("cannot create %1").arg(Shown) + (Why.isEmpty() ? QString() : QStringLiteral(": ") + Why);
            }
        }
    }
    if (!QFileInfo(Path).isDir())
        return QStringLiteral("%1 is not a folder").arg(Shown);
    // The permission bits do not tell everything (a read-only file system, access control lists): what
    // counts is whether a file can be made there.
    QTemporaryFile Probe(QDir(Path).filePath(QStringLiteral(".write-probe-XXXXXX")));
    if (!Probe.open())
        return QStringLiteral("cannot write in %1: %2").arg(Shown, Probe.errorString());
    return QString();
}
