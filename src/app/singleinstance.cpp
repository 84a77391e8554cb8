// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/singleinstance.h"

#include "platform/runtimefolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <utility>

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
    // Without a runtime folder the cache folder, private to the user, holds the lock itself.
    const QString Runtime = RuntimeFolder(CacheFolder);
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
    return Reach(Mailto, TimeoutMs, true);
}

TSingleInstance::TRole TSingleInstance::HandOver(const QString &Request, int TimeoutMs)
{
    return Reach(Request, TimeoutMs, false);
}

TSingleInstance::TRole TSingleInstance::Reach(const QString &Mailto, int TimeoutMs, bool TakeProfile)
{
    if (FBase.isEmpty())
        return TRole::Unguarded;
    FLock = std::make_unique<QLockFile>(LockPath());
    // The lock is held for the whole run: only an owner that is gone makes it stale, never its age.
    FLock->setStaleLockTime(0);
    const QByteArray Request = Mailto.toUtf8() + '\n';
    const QDeadlineTimer Deadline(TimeoutMs);
    for (;;) {
        if (FLock->tryLock(0)) {
            if (TakeProfile)
                return TRole::First;
            FLock->unlock();
            FLock.reset();
            return TRole::NoneRunning;
        }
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
        } else if (!OwnerShownAlive() && FLock->removeStaleLockFile()) {
            // Nobody listens, and nothing shows the owner alive: an empty lock (a crash between making and
            // writing it), one from before a host name change. The removal fails while an owner still holds
            // the file's lock, so a live one, even one without its socket yet, keeps it.
            continue;
        }
        if (Deadline.hasExpired())
            return TRole::NoAnswer;
        QThread::msleep(100);
    }
}

bool TSingleInstance::OwnerShownAlive() const
{
    qint64 Pid = 0;
    QString Host, Application;
    if (!FLock->getLockInfo(&Pid, &Host, &Application))
        return false;
    return Host.isEmpty() || Host == QSysInfo::machineHostName();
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

void TSingleInstance::Deliver()
{
    if (FDelivering)
        return;
    FDelivering = true;
    for (const QString &Mailto : std::exchange(FKept, QStringList()))
        emit Requested(Mailto);
}

void TSingleInstance::Drop(QLocalSocket *Connection)
{
    FWaiting.removeOne(Connection);
    Connection->abort();
    Connection->deleteLater();
}

void TSingleInstance::Take(QLocalSocket *Connection)
{
    // The one that has waited longest gives way: a real start connects and sends its line at once, so that
    // it is answered however many silent connections came before it.
    if (FWaiting.size() >= MaxWaiting)
        Drop(FWaiting.first());
    FWaiting << Connection;
    connect(Connection, &QLocalSocket::disconnected, Connection, &QObject::deleteLater);
    connect(Connection, &QObject::destroyed, this, [this, Connection] { FWaiting.removeOne(Connection); });
    // A start sends its line at once: a connection that stays silent holds a descriptor for nothing.
    auto *Silence = new QTimer(Connection);
    Silence->setSingleShot(true);
    connect(Silence, &QTimer::timeout, this, [this, Connection] { Drop(Connection); });
    Silence->start(RequestTimeoutMs);
    connect(Connection, &QLocalSocket::readyRead, this, [this, Connection] {
        if (!Connection->canReadLine()) {
            if (Connection->bytesAvailable() > MaxRequest)
                Drop(Connection);
            return;
        }
        const QByteArray Line = Connection->readLine(MaxRequest + 1);
        if (!Line.endsWith('\n')) {
            Drop(Connection);
            return;
        }
        // Answered: it waits no more, and whatever it sends next is not read.
        FWaiting.removeOne(Connection);
        disconnect(Connection, nullptr, this, nullptr);
        Connection->write(Taken);
        Connection->flush();
        Connection->disconnectFromServer();
        const QString Mailto = QString::fromUtf8(Line.chopped(1));
        if (FDelivering)
            emit Requested(Mailto);
        else
            FKept << Mailto;
    });
}
