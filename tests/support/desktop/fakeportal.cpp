// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// A fake XDG desktop portal for the tests, served on the session bus it is started on
// (DBUS_SESSION_BUS_ADDRESS): org.freedesktop.portal.Settings at /org/freedesktop/portal/desktop, answering
// the appearance namespace's color-scheme as a real portal's Read does (the value in a variant in a variant),
// with ReadOne and ReadAll beside it. The test sets the value through org.postvane.FakePortal at /FakePortal,
// which emits SettingChanged as the desktop does when the user switches. Prints "ready" once it owns its
// names; ends on SIGTERM or when its standard input closes.

#include "servinguntilinputcloses.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <cstdio>

using TNamespaceSettings = QMap<QString, QVariantMap>;
Q_DECLARE_METATYPE(TNamespaceSettings)

namespace {
const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString ColorScheme = QStringLiteral("color-scheme");
} // namespace

class TSettingsPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
    Q_PROPERTY(uint version READ version CONSTANT)

public:
    uint version() const { return 2; }
    uint Scheme = 0;

public slots:
    QDBusVariant Read(const QString &Namespace, const QString &Key, const QDBusMessage &Message)
    {
        if (Namespace != Appearance || Key != ColorScheme) {
            NotFound(Message);
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(Scheme)));
    }

    QDBusVariant ReadOne(const QString &Namespace, const QString &Key, const QDBusMessage &Message)
    {
        if (Namespace != Appearance || Key != ColorScheme) {
            NotFound(Message);
            return {};
        }
        return QDBusVariant(Scheme);
    }

    TNamespaceSettings ReadAll(const QStringList &)
    {
        return {{Appearance, QVariantMap{{ColorScheme, QVariant::fromValue(Scheme)}}}};
    }

signals:
    void SettingChanged(const QString &Namespace, const QString &Key, const QDBusVariant &Value);

private:
    static void NotFound(const QDBusMessage &Message)
    {
        Message.setDelayedReply(true);
        QDBusConnection::sessionBus().send(Message.createErrorReply(
            QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found")));
    }
};

class TPortalControl : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.postvane.FakePortal")

public:
    explicit TPortalControl(TSettingsPortal &Portal) : FPortal(Portal) {}

public slots:
    // The user picks Scheme (0 no preference, 1 dark, 2 light): the portal says so to everyone listening.
    void SetColorScheme(uint Scheme)
    {
        FPortal.Scheme = Scheme;
        emit FPortal.SettingChanged(Appearance, ColorScheme, QDBusVariant(Scheme));
    }

private:
    TSettingsPortal &FPortal;
};

int main(int argc, char *argv[])
{
    QCoreApplication App(argc, argv);
    qDBusRegisterMetaType<TNamespaceSettings>();
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected()) {
        std::fprintf(stderr, "fakeportal: no session bus: %s\n", qPrintable(Bus.lastError().message()));
        return 1;
    }
    TSettingsPortal Portal;
    // The first value: the one named on the command line, else no preference.
    if (argc > 1)
        Portal.Scheme = QString::fromLocal8Bit(argv[1]).toUInt();
    TPortalControl Control(Portal);
    if (!Bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &Portal,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !Bus.registerObject(QStringLiteral("/FakePortal"), &Control, QDBusConnection::ExportAllSlots) ||
        !Bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) ||
        !Bus.registerService(QStringLiteral("org.postvane.FakePortal"))) {
        std::fprintf(stderr, "fakeportal: cannot serve: %s\n", qPrintable(Bus.lastError().message()));
        return 1;
    }
    return ServeUntilInputCloses(App);
}

#include "fakeportal.moc"
