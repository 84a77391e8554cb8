// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// Asks for the user name and password a proxy wants before it lets the program through.
class TProxyDialog : public QObject
{
    Q_OBJECT

public:
    struct TAnswer
    {
        QString Username;
        QString Password;
    };

    explicit TProxyDialog(QObject *Parent);

    // Shows the dialog modally over Owner, naming the proxy (Host) and what it calls itself (Realm);
    // true, with the user's answer, when the user confirmed. Answered is emitted as soon as the user has
    // answered, before the dialog's event loop has ended.
    bool Execute(QWidget *Owner, const QString &Host, const QString &Realm, QString &Username, QString &Password);
    // Whether the dialog is showing, waiting for the user.
    bool IsOpen() const { return FOpen; }

    // Answers the next Execute without showing the dialog: an answer confirms it, nullopt cancels.
    void SetNextAnswer(std::optional<TAnswer> Answer);
    bool HasNextAnswer() const { return FHasNextAnswer; }
    // The text the last Execute showed (or would have shown), naming the proxy.
    QString LastPrompt() const { return FLastPrompt; }

    // The dialog's text for the proxy Host.
    static QString Prompt(const QString &Host, const QString &Realm);

signals:
    // The user's answer to the proxy Host's challenge: Given, with the user name and password, or cancelled.
    void Answered(const QString &Host, const QString &Realm, bool Given, const QString &Username,
                  const QString &Password);

private:
    bool FOpen = false;
    bool FHasNextAnswer = false;
    std::optional<TAnswer> FNextAnswer;
    QString FLastPrompt;
};
