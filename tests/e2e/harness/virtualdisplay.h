// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QRect>
#include <QSize>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

// A display of the test's own: an Xvfb server, optionally with a window manager, and the X tools that
// look at it (xdotool, import).
class TVirtualDisplay
{
public:
    ~TVirtualDisplay() { Stop(); }

    // Screen: the screen's size in device pixels.
    [[nodiscard]] bool Start(bool WithWindowManager = false, QSize Screen = QSize(1280, 1024))
    {
        QTemporaryFile NumberFile;
        if (!NumberFile.open())
            return false;
        // -displayfd writes the number of the display it found free. -noreset: by default the server starts
        // over when its last client goes, and refuses connections meanwhile, so a program started right after
        // the previous one ended could not open the display.
        FServer.setStandardOutputFile(NumberFile.fileName());
        FServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(Screen.width()).arg(Screen.height()),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!FServer.waitForStarted(5000))
            return false;
        QByteArray Number;
        for (int I = 0; I < 100 && Number.isEmpty(); ++I) {
            QThread::msleep(50);
            NumberFile.seek(0);
            Number = NumberFile.readAll().trimmed();
        }
        if (Number.isEmpty())
            return false;
        Name = QStringLiteral(":") + QString::fromLatin1(Number);
        if (WithWindowManager) {
            FWindowManager.setProcessEnvironment(Environment());
            FWindowManager.start(QStringLiteral("openbox"), {});
            if (!FWindowManager.waitForStarted(5000))
                return false;
            QThread::msleep(500);
        }
        return true;
    }

    void Stop()
    {
        for (QProcess *P : {&FWindowManager, &FServer}) {
            if (P->state() != QProcess::NotRunning) {
                P->terminate();
                if (!P->waitForFinished(3000))
                    P->kill();
                P->waitForFinished(1000);
            }
        }
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("DISPLAY"), Name);
        Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return Env;
    }

    // Runs an X tool on this display; its standard output, trimmed.
    QString Run(const QString &Tool, const QStringList &Arguments, int TimeoutMs = 20000, int *ExitCode = nullptr) const
    {
        QProcess P;
        P.setProcessEnvironment(Environment());
        P.start(Tool, Arguments);
        if (!P.waitForFinished(TimeoutMs)) {
            P.kill();
            P.waitForFinished();
        }
        if (ExitCode)
            *ExitCode = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
        return QString::fromLocal8Bit(P.readAllStandardOutput()).trimmed();
    }

    // The first window whose name matches Pattern (a regular expression), waiting for it; 0 if none.
    qulonglong WaitForWindow(const QString &Pattern, int TimeoutMs = 30000) const
    {
        qulonglong Id = 0;
        [[maybe_unused]] const bool Found = QTest::qWaitFor(
            [&] {
                Id = Run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), Pattern})
                         .section(QLatin1Char('\n'), 0, 0)
                         .toULongLong();
                return Id != 0;
            },
            TimeoutMs);
        return Id;
    }

    // The bounds of a top-level window's client area on the screen, frame excluded.
    QRect ClientBounds(qulonglong Window) const
    {
        const QString Info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(Window)});
        const auto Value = [&](const char *Key) {
            return QRegularExpression(QLatin1String(Key) + QStringLiteral(":\\s*(-?\\d+)"))
                .match(Info)
                .captured(1)
                .toInt();
        };
        return QRect(Value("Absolute upper-left X"), Value("Absolute upper-left Y"), Value("Width"), Value("Height"));
    }

    // The outer bounds of a top-level window, frame included, as the window manager shows it; empty until
    // the window manager has framed it.
    QRect OuterBounds(qulonglong Window) const
    {
        const QStringList Extents =
            Run(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(Window), QStringLiteral("_NET_FRAME_EXTENTS")})
                .section(QLatin1Char('='), 1)
                .split(QLatin1Char(','));
        if (Extents.size() != 4)
            return {};
        const int L = Extents[0].trimmed().toInt(), R = Extents[1].trimmed().toInt();
        const int T = Extents[2].trimmed().toInt(), B = Extents[3].trimmed().toInt();
        return ClientBounds(Window).adjusted(-L, -T, R, B);
    }

    bool Screenshot(const QString &FileName) const
    {
        int Code = -1;
        Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), FileName}, 20000, &Code);
        return Code == 0;
    }

    QString Name;

private:
    QProcess FServer;
    QProcess FWindowManager;
};
