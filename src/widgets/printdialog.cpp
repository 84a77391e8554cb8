// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

// Execute uses up an answer left by SetNextAnswer, if there is one, and otherwise runs the
// system's dialog on the caller's printer.
TPrintDialog::TPrintDialog(QObject *Parent) : QObject(Parent) {}

void TPrintDialog::SetNextAnswer(std::optional<QString> PdfPath)
{
    FHasNextAnswer = true;
    FNextAnswer = std::move(PdfPath);
}

bool TPrintDialog::Execute(QWidget *Owner, QPrinter &Printer)
{
    if (FHasNextAnswer) {
        // Cleared before the answer is examined, so a cancelling one is spent too; an empty path
        // cancels like nullopt.
        FHasNextAnswer = false;
        if (!FNextAnswer || FNextAnswer->isEmpty())
            return false;
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(*FNextAnswer);
        return true;
    }
    QPrintDialog Dialog(&Printer, Owner);
    return Dialog.exec() == QDialog::Accepted;
}
