// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

// A control of a window by its object name (crm1, StatusBar1, imgMail3, ...), of type T; null when the
// window has no such control.
template<class T = QObject> T *WindowChild(const QObject *Window, const QString &Name)
{
    for (QObject *Child : Window->findChildren<QObject *>(Name))
        if (auto *Typed = dynamic_cast<T *>(Child))
            return Typed;
    return nullptr;
}
