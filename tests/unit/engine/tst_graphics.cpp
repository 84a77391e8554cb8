// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// How the engine's pages reach the screen: through the GPU where the machine renders in hardware, in software
// where it does not or the user asks for it, and a choice in the environment is left as it is.

#include "engine/webengine/graphicspath.h"
#include "engine/webengine/webengine.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

// Checks the choice between hardware and software rendering in three steps. ChooseGraphicsPath
// gets made-up render nodes and an environment object, TWebEngine::PrepareProcess works on the
// real process environment and Qt Quick's backend setting, and RenderNodes reads a device tree
// built in a temporary folder. The nodes are passed in as arguments, so the outcome does not hang
// on the GPU of the machine running the test. PrepareProcess touches state shared by the whole
// process, which is why that state is reset between rows.
Q_DECLARE_METATYPE(TRenderNode)

namespace {

// The defaults describe a node that can be opened and has no virtio features text. The name is the
// same for each node built here, so rows with two nodes differ only in driver and order.
TRenderNode Node(const QString &Driver, bool Accessible = true, const QString &VirtioFeatures = QString())
{
    return {QStringLiteral("renderD128"), Accessible, Driver, VirtioFeatures};
}

const QList<TRenderNode> Gpu = {Node(QStringLiteral("i915"))};

} // namespace

class TestGraphics : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. Without it, a variable set
    // for one row of environmentChoicesAreKept would still be there for the next.
    void init()
    {
        qunsetenv("QT_QUICK_BACKEND");
        qunsetenv("QT_XCB_GL_INTEGRATION");
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    }

    void softwareWhereNoHardwareRenders_data()
    {
        QTest::addColumn<QList<TRenderNode>>("Nodes");
        QTest::addColumn<QString>("QuickBackend");
        QTest::addColumn<QString>("LibGlAlwaysSoftware");
        QTest::addColumn<bool>("Software");
        // A null string means the variable is not set at all; the test leaves it out of the
        // environment instead of inserting an empty value.
        const QString None;
        // virtio features from bit 0 on: bit 0 is 3D (VIRGL), bit 1 the display's EDID.
        const QString Virgl = QStringLiteral("11000000000000000000000000000000");
        // Read from the left, character 0 is '0', so there is no 3D, while character 1 is '1', so
        // EDID is offered. A check of the wrong end or the wrong bit would fail one of the two
        // virtio rows.
        const QString NoVirgl = QStringLiteral("01000000000000000000000000000000");

        QTest::newRow("no render node") << QList<TRenderNode>() << None << None << true;
        QTest::newRow("a GPU") << Gpu << None << None << false;
        // A node that exists but cannot be opened counts for no more than a missing one.
        QTest::newRow("a GPU this user may not open")
            << QList{Node(QStringLiteral("amdgpu"), false)} << None << None << true;
        QTest::newRow("vgem only") << QList{Node(QStringLiteral("vgem"))} << None << None << true;
        QTest::newRow("vkms and vgem") << QList{Node(QStringLiteral("vkms")), Node(QStringLiteral("vgem"))} << None
                                       << None << true;
        // One rendering node is enough wherever it stands in the list; the search must not stop at
        // vgem.
        QTest::newRow("vgem, then a GPU")
            << QList{Node(QStringLiteral("vgem")), Node(QStringLiteral("nvidia"))} << None << None << false;
        QTest::newRow("virtual GPU with 3D")
            << QList{Node(QStringLiteral("virtio_gpu"), true, Virgl)} << None << None << false;
        QTest::newRow("virtual GPU without 3D")
            << QList{Node(QStringLiteral("virtio_gpu"), true, NoVirgl)} << None << None << true;
        // Missing information is no reason for software: without a features text 3D is not ruled
        // out, and the same goes for the empty driver name two rows below.
        QTest::newRow("virtual GPU, features unread")
            << QList{Node(QStringLiteral("virtio_gpu"))} << None << None << false;
        QTest::newRow("a driver that cannot be told") << QList{Node(QString())} << None << None << false;
        QTest::newRow("Mesa asked for software") << Gpu << None << QStringLiteral("true") << true;
        QTest::newRow("Mesa asked for hardware") << Gpu << None << QStringLiteral("0") << false;
        // A value that is neither a clear yes nor a clear no is ignored, and the GPU decides.
        QTest::newRow("Mesa, unclear word") << Gpu << None << QStringLiteral("maybe") << false;
        QTest::newRow("software asked for") << Gpu << QStringLiteral("software") << None << true;
        QTest::newRow("software, older name") << Gpu << QStringLiteral("softwarecontext") << None << true;
        QTest::newRow("another backend, no GPU") << QList<TRenderNode>() << QStringLiteral("rhi") << None << false;
        // The backend is looked at before LIBGL_ALWAYS_SOFTWARE, so "opengl" keeps the path off
        // software although Mesa is told "1" and there is no node.
        QTest::newRow("another backend wins over Mesa")
            << QList<TRenderNode>() << QStringLiteral("opengl") << QStringLiteral("1") << false;
        QTest::newRow("empty backend is no choice")
            << QList<TRenderNode>() << QString(QLatin1String("")) << None << true;
    }
    void softwareWhereNoHardwareRenders()
    {
        QFETCH(QList<TRenderNode>, Nodes);
        QFETCH(QString, QuickBackend);
        QFETCH(QString, LibGlAlwaysSoftware);
        QFETCH(bool, Software);
        QProcessEnvironment Environment;
        if (!QuickBackend.isNull())
            Environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QuickBackend);
        if (!LibGlAlwaysSoftware.isNull())
            Environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), LibGlAlwaysSoftware);

        QCOMPARE(ChooseGraphicsPath(Nodes, Environment) == TGraphicsPath::Software, Software);
    }

    void environmentChoicesAreKept_data()
    {
        QTest::addColumn<QList<TRenderNode>>("Nodes");
        QTest::addColumn<QByteArray>("QuickBackend");
        QTest::addColumn<QByteArray>("GlIntegration");
        QTest::addColumn<bool>("Software");
        QTest::addColumn<QByteArray>("GlIntegrationAfter");
        const QList<TRenderNode> NoGpu;
        QTest::newRow("no choice") << NoGpu << QByteArray() << QByteArray() << true << QByteArray("none");
        QTest::newRow("a GL integration")
            << NoGpu << QByteArray() << QByteArray("xcb_glx") << true << QByteArray("xcb_glx");
        // A backend other than software also leaves the GL integration alone: it stays unset,
        // which qgetenv returns as an empty array.
        QTest::newRow("a Qt Quick backend") << NoGpu << QByteArray("rhi") << QByteArray() << false << QByteArray();
        QTest::newRow("software asked for")
            << Gpu << QByteArray("software") << QByteArray() << true << QByteArray("none");
        QTest::newRow("both") << NoGpu << QByteArray("software") << QByteArray("xcb_egl") << true
                              << QByteArray("xcb_egl");
        QTest::newRow("a GPU") << Gpu << QByteArray() << QByteArray() << false << QByteArray();
    }
    void environmentChoicesAreKept()
    {
        QFETCH(QList<TRenderNode>, Nodes);
        QFETCH(QByteArray, QuickBackend);
        QFETCH(QByteArray, GlIntegration);
        QFETCH(bool, Software);
        QFETCH(QByteArray, GlIntegrationAfter);
        if (!QuickBackend.isEmpty())
            qputenv("QT_QUICK_BACKEND", QuickBackend);
        if (!GlIntegration.isEmpty())
            qputenv("QT_XCB_GL_INTEGRATION", GlIntegration);
        // The backend is a static setting of QQuickWindow and outlives the row, so a "software"
        // left by the row before has to be cleared.
        QQuickWindow::setSceneGraphBackend(QString());

        TWebEngine::PrepareProcess(Nodes);

        // The panes read the backend to know whether the window must be made ready for OpenGL.
        QCOMPARE(QQuickWindow::sceneGraphBackend() == QLatin1String("software"), Software);
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), GlIntegrationAfter);
        // Software is chosen through QQuickWindow, not by writing this variable: in the "no
        // choice" row it is still unset afterwards.
        QCOMPARE(qgetenv("QT_QUICK_BACKEND"), QuickBackend);
    }

    // The render nodes and their drivers, read from a copy of the kernel's layout.
    void readsRenderNodesAndDrivers()
    {
        QTemporaryDir Root;
        QVERIFY(Root.isValid());
        const QDir Dir(Root.path());
        // renderD130 gets a device folder but no driver link, for the case of a driver that cannot
        // be told.
        for (const char *Folder : {"dev", "sys/renderD128/device", "sys/renderD129/device", "sys/renderD130/device",
                                   "bus/pci/drivers/amdgpu", "bus/virtio/drivers/virtio_gpu"})
            QVERIFY(Dir.mkpath(QString::fromLatin1(Folder)));
        // card0 is not a render node and must be left out, which the count of three checks.
        for (const char *Device : {"dev/card0", "dev/renderD128", "dev/renderD129", "dev/renderD130"}) {
            QFile File(Dir.filePath(QString::fromLatin1(Device)));
            QVERIFY(File.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(Dir.filePath(QStringLiteral("bus/pci/drivers/amdgpu")),
                            Dir.filePath(QStringLiteral("sys/renderD128/device/driver"))));
        // A relative link, unlike the absolute one above. It resolves from the folder holding it,
        // so the three steps up lead from sys/renderD129/device to the root of the copy; the
        // driver's name is the last part of the target.
        QVERIFY(QFile::link(QStringLiteral("../../../bus/virtio/drivers/virtio_gpu"),
                            Dir.filePath(QStringLiteral("sys/renderD129/device/driver"))));
        QFile Features(Dir.filePath(QStringLiteral("sys/renderD129/device/features")));
        QVERIFY(Features.open(QIODevice::WriteOnly));
        Features.write("0100000000000000000000000000000000000000000000000000000000000000\n");
        // Closing flushes the buffered text to disk before RenderNodes reads it.
        Features.close();

        const QList<TRenderNode> Nodes =
            RenderNodes(Dir.filePath(QStringLiteral("dev")), Dir.filePath(QStringLiteral("sys")));

        // The checks below go by index, so the nodes must come sorted by name whatever order the
        // folder lists them in.
        QCOMPARE(Nodes.size(), 3);
        QCOMPARE(Nodes[0].Name, QStringLiteral("renderD128"));
        QCOMPARE(Nodes[0].Driver, QStringLiteral("amdgpu"));
        QVERIFY(Nodes[0].VirtioFeatures.isEmpty());
        QCOMPARE(Nodes[1].Driver, QStringLiteral("virtio_gpu"));
        QVERIFY(Nodes[1].VirtioFeatures.startsWith(QLatin1String("01")));
        // The file ends in a newline, so a last character of '0' shows that it was trimmed.
        QVERIFY(Nodes[1].VirtioFeatures.endsWith(QLatin1Char('0')));
        QCOMPARE(Nodes[2].Name, QStringLiteral("renderD130"));
        // A node without a driver link is still listed, with an empty driver name, which
        // ChooseGraphicsPath takes for hardware.
        QVERIFY(Nodes[2].Driver.isEmpty());
        QVERIFY(Nodes[2].Accessible);
    }
};

QTEST_GUILESS_MAIN(TestGraphics)
#include "tst_graphics.moc"
