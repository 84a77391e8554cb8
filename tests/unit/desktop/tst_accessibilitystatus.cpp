// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether an assistive technology is active, as the accessibility bus's status says on a private session bus,
// and what the engine is told of the pages' accessibility at its start.

#include "fakedesktopbus.h"

#include "desktop/accessibilitystatus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

Q_DECLARE_METATYPE(TPageAccessibility)

// The accessibility bus's status object, served from a thread of its own so that it answers while the test's
// thread waits; Hang makes it answer only after the wait is over.
class TA11yStatus : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled READ IsEnabled)
    Q_PROPERTY(bool ScreenReaderEnabled READ ScreenReaderEnabled)

public:
    bool Enabled = false;
    bool ScreenReader = false;
    int Hang = 0; // ms

    bool IsEnabled() const
    {
        QThread::msleep(static_cast<unsigned long>(Hang));
        return Enabled;
    }
    bool ScreenReaderEnabled() const { return ScreenReader; }
};

// A status object that answers nonsense: both properties of the wrong type, each saying "on" in its way.
class TA11yNonsense : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(QString IsEnabled READ IsEnabled)
    Q_PROPERTY(int ScreenReaderEnabled READ ScreenReaderEnabled)

public:
    QString IsEnabled() const { return QStringLiteral("true"); }
    int ScreenReaderEnabled() const { return 1; }
};

class TestAccessibilityStatus : public QObject
{
    Q_OBJECT

    TPrivateBus Bus;
    QThread ServiceThread;

private slots:
    void initTestCase()
    {
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        QVERIFY2(Bus.Start(), qPrintable(Bus.ErrorString()));
        ServiceThread.start();
    }
    void cleanupTestCase()
    {
        ServiceThread.quit();
        ServiceThread.wait();
    }

    void theBusSays_data()
    {
        QTest::addColumn<bool>("served");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("screenReader");
        QTest::addColumn<int>("hang");
        QTest::addColumn<bool>("nonsense");
        QTest::addColumn<bool>("active");
        // clang-format off
        QTest::newRow("no accessibility bus") << false << false << false << 0 << false << false;
        QTest::newRow("nothing on") << true << false << false << 0 << false << false;
        QTest::newRow("enabled") << true << true << false << 0 << false << true;
        QTest::newRow("screen reader") << true << false << true << 0 << false << true;
        QTest::newRow("no answer in time") << true << true << true << 3000 << false << false;
        QTest::newRow("answers of the wrong type") << true << true << true << 0 << true << false;
        // clang-format on
    }
    void theBusSays()
    {
        QFETCH(bool, served);
        QFETCH(int, hang);
        QFETCH(bool, nonsense);
        auto *Status = new TA11yStatus;
        auto *Nonsense = new TA11yNonsense;
        QFETCH(bool, enabled);
        QFETCH(bool, screenReader);
        Status->Enabled = enabled;
        Status->ScreenReader = screenReader;
        Status->Hang = hang;
        Status->moveToThread(&ServiceThread);
        Nonsense->moveToThread(&ServiceThread);
        const QString Name = QStringLiteral("a11y-") + QString::fromLatin1(QTest::currentDataTag());
        {
            QDBusConnection Service = QDBusConnection::connectToBus(Bus.Address(), Name);
            QVERIFY(Service.isConnected());
            if (served) {
                QVERIFY(Service.registerObject(QStringLiteral("/org/a11y/bus"),
                                               nonsense ? static_cast<QObject *>(Nonsense) : Status,
                                               QDBusConnection::ExportAllProperties));
                QVERIFY(Service.registerService(QStringLiteral("org.a11y.Bus")));
            }
            constexpr int TimeoutMs = 500;
            QElapsedTimer Waited;
            Waited.start();
            TAccessibilityStatus Accessibility(QDBusConnection::sessionBus(), TimeoutMs);
            QTEST(Accessibility.Active(), "active");
            // a bus that does not answer delays the start by the wait at most
            QVERIFY(Waited.elapsed() < TimeoutMs + 400);
            Service.unregisterService(QStringLiteral("org.a11y.Bus"));
            Service.unregisterObject(QStringLiteral("/org/a11y/bus"));
        }
        QDBusConnection::disconnectFromBus(Name);
        Status->deleteLater();
        Nonsense->deleteLater();
    }

    void forcedOnByTheToolkitsVariable()
    {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        TAccessibilityStatus Accessibility(QDBusConnection::sessionBus(), 500);
        QVERIFY(Accessibility.Active());
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }

    void whatTheEngineIsTold_data()
    {
        QTest::addColumn<int>("qt");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("assistive");
        QTest::addColumn<TPageAccessibility>("told");
        using P = TPageAccessibility;
        // clang-format off
        QTest::newRow("6.4, none active") << 0x060402 << QByteArray() << false << P::Leave;
        QTest::newRow("6.4, active") << 0x060402 << QByteArray() << true << P::Enable;
        QTest::newRow("6.4, forced on by the user") << 0x060402 << QByteArray("1") << false << P::Leave;
        QTest::newRow("6.4, forced off by the user") << 0x060402 << QByteArray("0") << true << P::Disable;
        QTest::newRow("6.8 follows the toolkit") << 0x060802 << QByteArray() << true << P::Leave;
        QTest::newRow("6.8, the user's 0 stands") << 0x060802 << QByteArray("0") << true << P::Leave;
        // clang-format on
    }
    void whatTheEngineIsTold()
    {
        QFETCH(int, qt);
        QFETCH(QByteArray, user);
        QFETCH(bool, assistive);
        QTEST(PageAccessibilityFor(qt, user, assistive), "told");
    }
};

QTEST_GUILESS_MAIN(TestAccessibilityStatus)
#include "tst_accessibilitystatus.moc"
