// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/question.h"

#include <QMessageBox>

TQuestion::TQuestion(QObject *Parent) : QObject(Parent) {}

bool TQuestion::Ask(QWidget *Owner, const QString &Title, const QString &Text)
{
    FLastText = Text;
    ++FAsked;
    if (FNextAnswer) {
        const bool Answer = *FNextAnswer;
        FNextAnswer.reset();
        return Answer;
    }
    return QMessageBox::question(Owner, Title, Text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
        QMessageBox::Yes;
}
