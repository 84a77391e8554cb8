// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QString>

// The application object. An error that escapes an event handler is reported in a message box captioned
// with the application's title, and the program goes on.
class TApplication final : public QApplication
{
public:
    TApplication(int &argc, char **argv);

    // Captions the error message boxes; the main window's caption is its own.
    QString Title;

    bool notify(QObject *Receiver, QEvent *Event) override;
    void ShowException(const std::exception &Error) const;
    // The same message box for an error the program found itself.
    void ShowError(const QString &Text) const;
};
