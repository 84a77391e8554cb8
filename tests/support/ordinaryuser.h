// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Test steps run as an ordinary user, whose writes file permissions stop: the superuser's they do not, so a
// test of what happens to an ordinary user cannot run as the superuser itself. The step runs in a child
// process, as the user "nobody" when the test runs as the superuser, and as the test's own user otherwise.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OrdinaryUser {

inline constexpr uid_t Nobody = 65534;

inline bool TestIsSuperuser() { return ::geteuid() == 0; }

inline uid_t Uid() { return TestIsSuperuser() ? Nobody : ::geteuid(); }

inline gid_t Gid() { return TestIsSuperuser() ? gid_t(Nobody) : ::getegid(); }

// Makes Path (not what a link points at) belong to the user.
inline bool Give(const QString &Path)
{
    return !TestIsSuperuser() || ::lchown(QFile::encodeName(Path).constData(), Uid(), Gid()) == 0;
}

// Makes Folder one the user may enter and read but not write into: the superuser's, or the user's own
// without write permission.
inline bool Lock(const QString &Folder)
{
    const QByteArray Name = QFile::encodeName(Folder);
    if (TestIsSuperuser())
        return ::chown(Name.constData(), 0, 0) == 0 && ::chmod(Name.constData(), 0755) == 0;
    return ::chmod(Name.constData(), 0555) == 0;
}

// Whether the calling process may create a file in Folder; a probe file it creates is removed again.
inline bool MayCreateIn(const QString &Folder)
{
    QFile Probe(Folder + QStringLiteral("/.probe-for-write-access"));
    if (!Probe.open(QIODevice::NewOnly))
        return false;
    Probe.remove();
    return true;
}

// Runs Step in a child process as the user and returns what Step returned; nothing when the child could not
// become the user or did not end normally. Step runs outside the test framework: it reports through its
// result, never through test macros.
inline std::optional<QByteArray> Run(const std::function<QByteArray()> &Step)
{
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t Child = ::fork();
    if (Child < 0) {
        ::close(Pipe[0]);
        ::close(Pipe[1]);
        return std::nullopt;
    }
    if (Child == 0) {
        ::close(Pipe[0]);
        if (TestIsSuperuser() && (::setgroups(0, nullptr) != 0 || ::setgid(Gid()) != 0 || ::setuid(Uid()) != 0))
            ::_exit(3);
        if (::geteuid() == 0 || ::getuid() == 0)
            ::_exit(4);
        const QByteArray Output = Step();
        for (qsizetype Done = 0; Done < Output.size();) {
            const ssize_t Written = ::write(Pipe[1], Output.constData() + Done, size_t(Output.size() - Done));
            if (Written <= 0)
                ::_exit(5);
            Done += Written;
        }
        // No exit handlers: they belong to the test process.
        ::_exit(0);
    }
    ::close(Pipe[1]);
    QByteArray Output;
    char Buffer[4096];
    for (ssize_t Read; (Read = ::read(Pipe[0], Buffer, sizeof Buffer)) != 0;) {
        if (Read < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        Output.append(Buffer, Read);
    }
    ::close(Pipe[0]);
    int Status = 0;
    while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        return std::nullopt;
    return Output;
}

// Starts Step in a child process as the user and returns the child's id (negative when it could not start);
// the child ends when Step returns, or when the test ends it (kill, then waitpid). Step runs outside the test
// framework.
inline pid_t Start(const std::function<void()> &Step)
{
    std::fflush(nullptr);
    const pid_t Child = ::fork();
    if (Child != 0)
        return Child;
    if (TestIsSuperuser() && (::setgroups(0, nullptr) != 0 || ::setgid(Gid()) != 0 || ::setuid(Uid()) != 0))
        ::_exit(3);
    if (::geteuid() == 0 || ::getuid() == 0)
        ::_exit(4);
    Step();
    ::_exit(0);
}

} // namespace OrdinaryUser
