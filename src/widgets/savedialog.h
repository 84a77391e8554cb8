// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// The save-file dialog: default options, no filter, no default extension, and no question before an
// existing file is replaced.
class TSaveDialog : public QObject
{
    Q_OBJECT

public:
    explicit TSaveDialog(QObject *Parent);

    // The proposed name before Execute, the chosen path after a confirmed Execute.
    QString FileName;
    // The folder the dialog opens in when FileName names no folder; empty for the toolkit's choice.
    QString InitialDir;

    // Shows the dialog modally over Owner; true when the user confirmed a file.
    bool Execute(QWidget *Owner);

    // Answers the next Execute without showing the dialog: a path confirms it, nullopt cancels it.
    void SetNextAnswer(std::optional<QString> Answer);
    // Whether the next Execute is answered that way rather than by the user.
    bool HasNextAnswer() const { return FHasNextAnswer; }

private:
    bool FHasNextAnswer = false;
    std::optional<QString> FNextAnswer;
};
