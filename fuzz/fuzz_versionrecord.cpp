// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The version record reader on arbitrary bytes taken as an executable image: it must return a version or
// nothing, never read outside the image.
#include "platform/versionrecord.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    QByteArray Image(reinterpret_cast<const char *>(Data), qsizetype(Size));
    QBuffer Buffer(&Image);
    Buffer.open(QIODevice::ReadOnly);
    (void)ReadElfVersionRecord(Buffer);
    return 0;
}
