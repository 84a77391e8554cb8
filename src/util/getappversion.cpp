// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/utilitats.h"

#include "platform/versionrecord.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <iterator>
#endif

namespace {

// Reads the version record of the running executable's own file and joins its four numbers with
// dots; without a record the text is empty.
QString RunningExecutable()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
        // Without an application object the running executable is still known to the system.
#ifdef Q_OS_WIN
    wchar_t Path[32768];
    // The call returns the buffer's size when it had to cut the path short, so a Length equal to
    // that size counts as a failure, just as 0 does.
    const DWORD Length = GetModuleFileNameW(nullptr, Path, DWORD(std::size(Path)));
    return Length > 0 && Length < std::size(Path) ? QString::fromWCharArray(Path, int(Length)) : QString();
#else
    return QStringLiteral("/proc/self/exe");
#endif
}

} // namespace

QString GetAppVersion()
{
    const auto Version = ReadVersionRecord(RunningExecutable());
    if (!Version)
        return QString();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(Version->Major)
        .arg(Version->Minor)
        .arg(Version->Release)
        .arg(Version->Build);
}
