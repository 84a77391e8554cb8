// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// A yes/no question to the user in a message box, with a test seam like the save dialog's.
class TQuestion : public QObject
{
    Q_OBJECT

public:
    explicit TQuestion(QObject *Parent);

    // Asks Text modally over Owner, under the caption Title; true for yes.
    bool Ask(QWidget *Owner, const QString &Title, const QString &Text);

    // Answers the next Ask without showing anything.
    void SetNextAnswer(bool Answer) { FNextAnswer = Answer; }
    // The text of the last question asked, answered by the user or by SetNextAnswer, and how many were.
    QString LastText() const { return FLastText; }
    int Asked() const { return FAsked; }

private:
    int FAsked = 0;
    std::optional<bool> FNextAnswer;
    QString FLastText;
};
