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
    // true, with the user's answer, when the user confirmed.
    bool Execute(QWidget *Owner, const QString &Host, const QString &Realm, QString &Username, QString &Password);

    // Answers the next Execute without showing the dialog: an answer confirms it, nullopt cancels.
    void SetNextAnswer(std::optional<TAnswer> Answer);
    bool HasNextAnswer() const { return FHasNextAnswer; }
    // The text the last Execute showed (or would have shown), naming the proxy.
    QString LastPrompt() const { return FLastPrompt; }

    // The dialog's text for the proxy Host.
    static QString Prompt(const QString &Host, const QString &Realm);

private:
    bool FHasNextAnswer = false;
    std::optional<TAnswer> FNextAnswer;
    QString FLastPrompt;
};
