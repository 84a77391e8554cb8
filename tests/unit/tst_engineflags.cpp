// The Chromium switches the engine starts with: the program's own first, then the environment's, which
// therefore win; applied once however often the engine is started.

#include "engine/webengine/engineflags.h"

#include <QTest>

class TestEngineFlags : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS"); }

    void environmentFlagsComeAfterTheProgramsOwn_data()
    {
        QTest::addColumn<QString>("FromEnvironment");
        QTest::newRow("none") << QString();
        QTest::newRow("blank") << QStringLiteral("  ");
        QTest::newRow("quoted") << QStringLiteral("--host-resolver-rules=\"MAP * ~NOTFOUND\" --disable-gpu");
    }
    void environmentFlagsComeAfterTheProgramsOwn()
    {
        QFETCH(QString, FromEnvironment);
        const QString Own = EngineFlags(QString());
        QVERIFY(Own.contains(QStringLiteral("--process-per-site")));
        const QString Flags = EngineFlags(FromEnvironment);
        QVERIFY(Flags.startsWith(Own));
        if (!FromEnvironment.trimmed().isEmpty())
            QVERIFY(Flags.endsWith(QLatin1Char(' ') + FromEnvironment));
        else
            QCOMPARE(Flags, Own);
    }

    void applyingTwiceChangesNothing()
    {
        const QByteArray Given = "--host-resolver-rules=\"MAP * ~NOTFOUND\"";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", Given);
        ApplyEngineFlags();
        const QByteArray Once = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        QCOMPARE(Once, EngineFlags(QString::fromLatin1(Given)).toLocal8Bit());
        ApplyEngineFlags();
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), Once);
    }
};

QTEST_GUILESS_MAIN(TestEngineFlags)
#include "tst_engineflags.moc"
