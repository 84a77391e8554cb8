// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

class QProcessEnvironment;

// A DRI render node, as the kernel describes it in /dev/dri and sysfs: what the graphics path is chosen from.
struct TRenderNode
{
    QString Name;            // e.g. "renderD128"
    bool Accessible = false; // this process may open it for reading and writing
    QString Driver;          // the kernel driver of its device ("i915", "amdgpu", "virtio_gpu"); empty when unknown
    QString VirtioFeatures;  // a virtio device's negotiated features, one '0'/'1' per bit from bit 0; else empty
};

enum class TGraphicsPath {
    Hardware, // the toolkit's own path: OpenGL, and the engine composites, decodes video and runs WebGL on the GPU
    Software, // Qt Quick's software renderer and no OpenGL in the process
};

// The path for this process:
// - QT_QUICK_BACKEND set to "software" asks for the software path; set to anything else, it is the user's
//   choice and the toolkit's path is kept.
// - Otherwise the software path where a GPU would be of no use: LIBGL_ALWAYS_SOFTWARE asks Mesa for its
//   software rasteriser, or no render node is accessible whose driver renders in hardware. Drivers that do not
//   are the virtual ones (vgem, vkms) and virtio_gpu without 3D (its VIRGL feature, bit 0, not negotiated). A
//   driver that cannot be told is taken to render: a GPU wrongly passed over costs more than memory.
TGraphicsPath ChooseGraphicsPath(const QList<TRenderNode> &Nodes, const QProcessEnvironment &Environment);

// The render nodes in DevFolder with their drivers read from SysFolder; reads names and links only, so that
// no graphics driver is loaded to find out.
QList<TRenderNode> RenderNodes(const QString &DevFolder = QStringLiteral("/dev/dri"),
                               const QString &SysFolder = QStringLiteral("/sys/class/drm"));
