// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/graphicspath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {

bool RendersInHardware(const TRenderNode &Node)
{
    if (!Node.Accessible)
        return false;
    // vgem only shares buffers and vkms only scans out: Mesa would fall back to its software rasteriser.
    if (Node.Driver == QLatin1String("vgem") || Node.Driver == QLatin1String("vkms"))
        return false;
    // A virtual machine's GPU renders through the host's only with 3D (VIRGL) negotiated.
    if (Node.Driver == QLatin1String("virtio_gpu") && !Node.VirtioFeatures.isEmpty())
        return Node.VirtioFeatures.startsWith(QLatin1Char('1'));
    return true;
}

// Mesa's reading of a yes/no variable: only the words for yes count as yes.
bool IsYes(const QString &Value)
{
    static const QStringList Yes = {QStringLiteral("1"), QStringLiteral("y"), QStringLiteral("yes"),
                                    QStringLiteral("t"), QStringLiteral("true")};
    return Yes.contains(Value.trimmed().toLower());
}

} // namespace

TGraphicsPath ChooseGraphicsPath(const QList<TRenderNode> &Nodes, const QProcessEnvironment &Environment)
{
    // An empty value means the toolkit's default, as the toolkit reads it; "softwarecontext" is the older name.
    const QString QuickBackend = Environment.value(QStringLiteral("QT_QUICK_BACKEND"));
    if (!QuickBackend.isEmpty())
        return QuickBackend == QLatin1String("software") || QuickBackend == QLatin1String("softwarecontext")
            ? TGraphicsPath::Software
            : TGraphicsPath::Hardware;
    if (IsYes(Environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"))))
        return TGraphicsPath::Software;
    for (const TRenderNode &Node : Nodes)
        if (RendersInHardware(Node))
            return TGraphicsPath::Hardware;
    return TGraphicsPath::Software;
}

QList<TRenderNode> RenderNodes(const QString &DevFolder, const QString &SysFolder)
{
    QList<TRenderNode> Nodes;
    const QDir Dev(DevFolder);
    for (const QString &Name : Dev.entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files)) {
        TRenderNode Node;
        Node.Name = Name;
        const QFileInfo Device(Dev.filePath(Name));
        Node.Accessible = Device.isReadable() && Device.isWritable();
        // The device's "driver" link ends in the driver's name, e.g. .../bus/pci/drivers/amdgpu.
        const QString Sys = SysFolder + QLatin1Char('/') + Name + QStringLiteral("/device/");
        const QString DriverLink = QFile::symLinkTarget(Sys + QStringLiteral("driver"));
        if (!DriverLink.isEmpty())
            Node.Driver = QFileInfo(DriverLink).fileName();
        QFile Features(Sys + QStringLiteral("features"));
        if (Features.open(QIODevice::ReadOnly))
            Node.VirtioFeatures = QString::fromLatin1(Features.read(256)).trimmed();
        Nodes.append(Node);
    }
    return Nodes;
}
