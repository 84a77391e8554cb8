// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// The system's print dialog.
class TPrintDialog : public QObject
{
    Q_OBJECT

public:
    explicit TPrintDialog(QObject *Parent);

    // Shows the dialog modally over Owner, setting up Printer; true when the user chose to print.
    bool Execute(QWidget *Owner, QPrinter &Printer);

    // Answers the next Execute without showing the dialog: a path prints into that PDF file, nullopt
    // cancels.
    void SetNextAnswer(std::optional<QString> PdfPath);
    bool HasNextAnswer() const { return FHasNextAnswer; }

private:
    bool FHasNextAnswer = false;
    std::optional<QString> FNextAnswer;
};
