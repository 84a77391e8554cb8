// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

#include <QMessageBox>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *Receiver, QEvent *Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception &Error) {
        ShowException(Error);
        return false;
    }
}

void TApplication::ShowException(const std::exception &Error) const { ShowError(QString::fromLocal8Bit(Error.what())); }

void TApplication::ShowError(const QString &Text) const { QMessageBox::critical(nullptr, Title, Text); }
