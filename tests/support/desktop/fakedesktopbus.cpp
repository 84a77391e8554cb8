// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakedesktopbus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QJsonDocument>

namespace {

constexpr int StartTimeoutMs = 10000;

// A session bus as dbus-daemon's own session configuration makes it, less the service folders.
const char BusConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

void Stop(QProcess &Process)
{
    if (Process.state() == QProcess::NotRunning)
        return;
    Process.terminate();
    if (!Process.waitForFinished(5000)) {
        Process.kill();
        Process.waitForFinished(5000);
    }
}

QDBusMessage Control(const QString &Method, const QVariantList &Arguments = {})
{
    QDBusMessage Call =
        QDBusMessage::createMethodCall(QStringLiteral("org.postvane.FakeDesktop"), QStringLiteral("/FakeDesktop"),
                                       QStringLiteral("org.postvane.FakeDesktop"), Method);
    Call.setArguments(Arguments);
    return QDBusConnection::sessionBus().call(Call, QDBus::Block, 5000);
}

} // namespace

TPrivateBus::~TPrivateBus() { Stop(); }

bool TPrivateBus::Start()
{
    const QString Config = FDir.filePath(QStringLiteral("bus.conf"));
    QFile File(Config);
    if (!FDir.isValid() || !File.open(QIODevice::WriteOnly) ||
        File.write(QString::fromLatin1(BusConfiguration).arg(FDir.path()).toUtf8()) < 0) {
        FError = QStringLiteral("private bus: cannot write ") + Config;
        return false;
    }
    File.close();
    // Its complaints about limits it may not raise here are no concern of the tests.
    FDaemon.setStandardErrorFile(QProcess::nullDevice());
    FDaemon.start(
        QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=") + Config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!FDaemon.waitForStarted(StartTimeoutMs)) {
        FError = QStringLiteral("private bus: cannot run dbus-daemon: ") + FDaemon.errorString();
        return false;
    }
    while (!FDaemon.canReadLine() && FDaemon.waitForReadyRead(StartTimeoutMs)) {}
    FAddress = QString::fromUtf8(FDaemon.readLine()).trimmed();
    if (FAddress.isEmpty()) {
        FError = QStringLiteral("private bus: dbus-daemon gave no address");
        Stop();
        return false;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", FAddress.toUtf8());
    return true;
}

void TPrivateBus::Stop() { ::Stop(FDaemon); }

TFakeDesktop::~TFakeDesktop() { Stop(); }

bool TFakeDesktop::Start()
{
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(QStringLiteral(POSTVANE_FAKEDESKTOP), {});
    if (!FProcess.waitForStarted(StartTimeoutMs))
        return false;
    while (!FProcess.canReadLine() && FProcess.waitForReadyRead(StartTimeoutMs)) {}
    return FProcess.readLine().trimmed() == "ready";
}

void TFakeDesktop::Stop() { ::Stop(FProcess); }

QJsonArray TFakeDesktop::Record() const
{
    const QDBusReply<QString> Reply = Control(QStringLiteral("Record"));
    if (!Reply.isValid())
        qWarning("fake desktop: no record: %s", qPrintable(Reply.error().message()));
    return QJsonDocument::fromJson(Reply.value().toUtf8()).array();
}

QJsonArray TFakeDesktop::Entries(const QString &Name) const
{
    QJsonArray Matches;
    for (const QJsonValue &Entry : Record()) {
        const QJsonObject Object = Entry.toObject();
        if (Object.value(QStringLiteral("call")).toString() == Name ||
            Object.value(QStringLiteral("signal")).toString() == Name)
            Matches.append(Object);
    }
    return Matches;
}

void TFakeDesktop::Clear() const { Control(QStringLiteral("Clear")); }

void TFakeDesktop::InvokeAction(uint Id, const QString &ActionKey, const QString &ActivationToken) const
{
    if (ActivationToken.isNull())
        Control(QStringLiteral("InvokeAction"), {Id, ActionKey});
    else
        Control(QStringLiteral("InvokeActionWithToken"), {Id, ActionKey, ActivationToken});
}

void TFakeDesktop::Dismiss(uint Id) const { Control(QStringLiteral("Dismiss"), {Id}); }

void TFakeDesktop::SetCloseAtOnce(bool On) const { Control(QStringLiteral("SetCloseAtOnce"), {On}); }

TFakePortal::~TFakePortal() { Stop(); }

bool TFakePortal::Start(uint Scheme)
{
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(QStringLiteral(POSTVANE_FAKEPORTAL), {QString::number(Scheme)});
    if (!FProcess.waitForStarted(StartTimeoutMs))
        return false;
    while (!FProcess.canReadLine() && FProcess.waitForReadyRead(StartTimeoutMs)) {}
    return FProcess.readLine().trimmed() == "ready";
}

void TFakePortal::Stop() { ::Stop(FProcess); }

void TFakePortal::SetColorScheme(uint Scheme) const
{
    QDBusMessage Call =
        QDBusMessage::createMethodCall(QStringLiteral("org.postvane.FakePortal"), QStringLiteral("/FakePortal"),
                                       QStringLiteral("org.postvane.FakePortal"), QStringLiteral("SetColorScheme"));
    Call.setArguments({Scheme});
    const QDBusMessage Reply = QDBusConnection::sessionBus().call(Call, QDBus::Block, 5000);
    if (Reply.type() == QDBusMessage::ErrorMessage)
        qWarning("fake portal: %s", qPrintable(Reply.errorMessage()));
}
