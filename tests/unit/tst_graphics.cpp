// How the engine's pages reach the screen: in software unless the environment chooses, and a choice in
// the environment is left as it is.

#include "engine/webengine/webengine.h"

#include <QQuickWindow>
#include <QTest>

class TestGraphics : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qunsetenv("QT_QUICK_BACKEND");
        qunsetenv("QT_XCB_GL_INTEGRATION");
    }

    void softwareUnlessTheEnvironmentChooses_data()
    {
        QTest::addColumn<QByteArray>("QuickBackend");
        QTest::addColumn<QByteArray>("GlIntegration");
        QTest::addColumn<bool>("Software");
        QTest::addColumn<QByteArray>("GlIntegrationAfter");
        QTest::newRow("no choice") << QByteArray() << QByteArray() << true << QByteArray("none");
        QTest::newRow("a GL integration") << QByteArray() << QByteArray("xcb_glx") << true << QByteArray("xcb_glx");
        QTest::newRow("a Qt Quick backend") << QByteArray("rhi") << QByteArray() << false << QByteArray();
        QTest::newRow("both") << QByteArray("software") << QByteArray("xcb_egl") << false << QByteArray("xcb_egl");
    }
    void softwareUnlessTheEnvironmentChooses()
    {
        QFETCH(QByteArray, QuickBackend);
        QFETCH(QByteArray, GlIntegration);
        QFETCH(bool, Software);
        QFETCH(QByteArray, GlIntegrationAfter);
        if (!QuickBackend.isEmpty())
            qputenv("QT_QUICK_BACKEND", QuickBackend);
        if (!GlIntegration.isEmpty())
            qputenv("QT_XCB_GL_INTEGRATION", GlIntegration);
        QQuickWindow::setSceneGraphBackend(QString());

        TWebEngine::PrepareProcess();

        QCOMPARE(QQuickWindow::sceneGraphBackend() == QLatin1String("software"), Software);
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), GlIntegrationAfter);
        QCOMPARE(qgetenv("QT_QUICK_BACKEND"), QuickBackend);
    }
};

QTEST_GUILESS_MAIN(TestGraphics)
#include "tst_graphics.moc"
