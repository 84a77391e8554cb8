// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

// Gives Window the caption Caption, shown as it is. The toolkit takes "[*]" in a window title for the
// place of its modified-document mark and drops it; it shows "[*][*]" as "[*]". A page title is text.
inline void SetCaption(QWidget *Window, QString Caption)
{
    Window->setWindowTitle(Caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}
