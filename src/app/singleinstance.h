// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running program per profile (cache folder). The first start on a folder holds a lock file in the
// user's runtime folder (RuntimeFolder: $XDG_RUNTIME_DIR, else a closed folder of the user's in the temporary
// folder, else the cache folder itself) and listens on a local socket beside it, both named after the
// folder's absolute path, so that programs on different folders do not meet. A later start on the same
// folder hands its request over (come forward, and compose to a mailto: address if it has one) and ends.
// A lock whose owner cannot be shown alive (it died, or the lock file is empty, unreadable or from another
// host name) and whose socket does not answer is taken over, and the socket it left is replaced; a live
// owner keeps its lock whatever the file says. A connection that has not sent its request within
// RequestTimeoutMs is closed, and at most MaxWaiting wait for theirs: a further one closes the one that has
// waited longest, so that connections left open by anyone cannot hold the descriptors, nor keep a real
// start (which sends its line at once) from being answered.
class TSingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class TRole {
        First,       // this process has the profile; Serve() takes later starts' requests
        HandedOver,  // another process has it, and has taken the request
        NoAnswer,    // another process has it, but did not take the request in time
        Unguarded,   // no runtime folder or lock file could be had: this process runs without the guard
        NoneRunning, // HandOver only: no process has the profile, and this one has not taken it
    };

    explicit TSingleInstance(const QString &CacheFolder, QObject *Parent = nullptr);
    ~TSingleInstance() override;
    TSingleInstance(const TSingleInstance &) = delete;
    TSingleInstance &operator=(const TSingleInstance &) = delete;

    // Takes the profile, or hands Mailto (empty for none) to the process that has it, waiting up to
    // TimeoutMs for it to answer (it answers once its window exists).
    TRole Claim(const QString &Mailto, int TimeoutMs = 30000);
    // Hands Request to the process that has the profile, as Claim does, but never takes the profile: when
    // no process has it, NoneRunning (and the lock stays free).
    TRole HandOver(const QString &Request, int TimeoutMs = 30000);
    // Starts taking later starts' requests: each is answered as soon as it is whole and kept, in the order
    // they came, until Deliver(). False, with a warning, when the socket cannot be made.
    bool Serve();
    // From now on every request is emitted as Requested, the kept ones first, in their order; call it once
    // the window can answer them.
    void Deliver();

    // Where the lock and the socket are: the runtime folder, then "postvane-" and a hash of the cache
    // folder's absolute path; empty without a runtime folder.
    QString LockPath() const;
    QString SocketPath() const;

    static constexpr int RequestTimeoutMs = 5000;
    static constexpr int MaxWaiting = 32;

signals:
    // A later start asks this one to come forward; Mailto is its mailto: address, or empty.
    void Requested(const QString &Mailto);

private:
    TRole Reach(const QString &Request, int TimeoutMs, bool TakeProfile);
    void Take(QLocalSocket *Connection);
    // Closes a connection that is still waiting for its request.
    void Drop(QLocalSocket *Connection);
    // Whether the lock's file names a live owner on this host (a dead one's lock QLockFile takes over itself).
    bool OwnerShownAlive() const;

    QString FBase;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer *FServer = nullptr;
    bool FDelivering = false;
    QStringList FKept;              // requests taken before Deliver(), in order
    QList<QLocalSocket *> FWaiting; // connections without their request yet, the oldest first (the server's children)
};
