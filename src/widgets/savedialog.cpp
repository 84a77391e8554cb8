// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/savedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TSaveDialog::TSaveDialog(QObject *Parent) : QObject(Parent) {}

void TSaveDialog::SetNextAnswer(std::optional<QString> Answer)
{
    FHasNextAnswer = true;
    FNextAnswer = std::move(Answer);
}

bool TSaveDialog::Execute(QWidget *Owner)
{
    QString Chosen;
    if (FHasNextAnswer) {
        FHasNextAnswer = false;
        Chosen = FNextAnswer.value_or(QString());
    } else {
        const QString Start =
            InitialDir.isEmpty() || QFileInfo(FileName).isAbsolute() ? FileName : QDir(InitialDir).filePath(FileName);
        Chosen = QFileDialog::getSaveFileName(Owner, QString(), Start, QString(), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
    }
    if (Chosen.isEmpty())
        return false;
    FileName = Chosen;
    return true;
}
