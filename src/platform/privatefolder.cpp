#include "platform/privatefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>

QString MakePrivateFolder(const QString &Path)
{
    // The missing folders, outermost first: made one at a time, so that a failure names the folder that
    // could not be made and the system's reason. A dangling symbolic link does not "exist", but nothing
    // can be made in its place either.
    QStringList Missing;
    for (QFileInfo At(QDir::cleanPath(QDir::current().absoluteFilePath(Path)));
         !At.exists() && !At.isSymLink() && !At.isRoot(); At = QFileInfo(At.absolutePath()))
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
            return QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(Folder)) +
                (Why.isEmpty() ? QString() : QStringLiteral(": ") + Why);
        }
    }
    if (!QFileInfo(Path).isDir())
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(Path));
    // The permission bits do not tell everything (a read-only file system, access control lists): what
    // counts is whether a file can be made there.
    QTemporaryFile Probe(QDir(Path).filePath(QStringLiteral(".write-probe-XXXXXX")));
    if (!Probe.open())
        return QStringLiteral("cannot write in %1: %2").arg(QDir::toNativeSeparators(Path), Probe.errorString());
    return QString();
}
