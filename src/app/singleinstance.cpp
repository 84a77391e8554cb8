#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// A request is one line: a mailto: address (at most MaxMailtoLength characters of the command line, up to
// three bytes each in UTF-8) or nothing. A longer one is not from this program.
constexpr qint64 MaxRequest = 32 * 1024;
const QByteArray Taken = QByteArrayLiteral("ok\n");

// The folder's absolute path, its symbolic links resolved as far as it exists, so that two ways of
// naming one folder make one instance.
QString Identity(const QString &Folder)
{
    const QFileInfo Info(QDir::cleanPath(QDir::current().absoluteFilePath(Folder)));
    const QString Canonical = Info.canonicalFilePath();
    if (!Canonical.isEmpty())
        return Canonical;
    const QString Parent = Info.absoluteDir().canonicalPath();
    return Parent.isEmpty() ? Info.absoluteFilePath() : QDir(Parent).filePath(Info.fileName());
}

} // namespace

TSingleInstance::TSingleInstance(const QString &CacheFolder, QObject *Parent) : QObject(Parent)
{
    const QString Runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (Runtime.isEmpty())
        return;
    // 64 bits of the hash tell folders apart and keep the socket's path well within its limit.
    const QByteArray Hash =
        QCryptographicHash::hash(QFile::encodeName(Identity(CacheFolder)), QCryptographicHash::Sha256);
    FBase = QDir(Runtime).filePath(QStringLiteral("postvane-") + QString::fromLatin1(Hash.toHex().left(16)));
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::LockPath() const { return FBase.isEmpty() ? QString() : FBase + QStringLiteral(".lock"); }

QString TSingleInstance::SocketPath() const { return FBase.isEmpty() ? QString() : FBase + QStringLiteral(".socket"); }

TSingleInstance::TRole TSingleInstance::Claim(const QString &Mailto, int TimeoutMs)
{
    if (FBase.isEmpty())
        return TRole::Unguarded;
    FLock = std::make_unique<QLockFile>(LockPath());
    // The lock is held for the whole run: only an owner that is gone makes it stale, never its age.
    FLock->setStaleLockTime(0);
    const QByteArray Request = Mailto.toUtf8() + '\n';
    const QDeadlineTimer Deadline(TimeoutMs);
    for (;;) {
        if (FLock->tryLock(0))
            return TRole::First;
        if (FLock->error() != QLockFile::LockFailedError)
            return TRole::Unguarded;
        // The owner may still be building its window, or have died a moment ago: then there is no one to
        // connect to yet, or the lock is free at the next turn.
        QLocalSocket Socket;
        Socket.connectToServer(SocketPath());
        if (Socket.waitForConnected(int(qMax<qint64>(Deadline.remainingTime(), 0)))) {
            Socket.write(Request);
            while (!Socket.canReadLine() && Socket.state() == QLocalSocket::ConnectedState &&
                   Socket.waitForReadyRead(int(qMax<qint64>(Deadline.remainingTime(), 0)))) {}
            if (Socket.canReadLine() && Socket.readLine() == Taken)
                return TRole::HandedOver;
        }
        if (Deadline.hasExpired())
            return TRole::NoAnswer;
        QThread::msleep(100);
    }
}

bool TSingleInstance::Serve()
{
    if (!FLock || !FLock->isLocked() || FServer)
        return FServer != nullptr;
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // Whatever socket is there was left by an owner that died: the lock is this process's now.
    QLocalServer::removeServer(SocketPath());
    if (!FServer->listen(SocketPath())) {
        qWarning("postvane: later starts cannot reach this one: %s", qPrintable(FServer->errorString()));
        return false;
    }
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *Connection = FServer->nextPendingConnection())
            Take(Connection);
    });
    return true;
}

void TSingleInstance::Take(QLocalSocket *Connection)
{
    connect(Connection, &QLocalSocket::disconnected, Connection, &QObject::deleteLater);
    connect(Connection, &QLocalSocket::readyRead, this, [this, Connection] {
        if (!Connection->canReadLine()) {
            if (Connection->bytesAvailable() > MaxRequest) {
                Connection->abort();
                Connection->deleteLater();
            }
            return;
        }
        const QByteArray Line = Connection->readLine(MaxRequest + 1);
        if (!Line.endsWith('\n')) {
            Connection->abort();
            Connection->deleteLater();
            return;
        }
        Connection->write(Taken);
        Connection->flush();
        Connection->disconnectFromServer();
        emit Requested(QString::fromUtf8(Line.chopped(1)));
    });
}
