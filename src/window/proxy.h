// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/credentials.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <map>
#include <set>

class QWidget;
class TProxyDialog;

// Answers the credentials requests of a window's panes: a proxy's with what the user gives in the proxy
// dialog (ProxyDialog1, over the window), a server's never (sign-in happens in the provider's own pages).
class TProxySignIn final : public QObject, public ICredentialsProvider
{
    Q_OBJECT

public:
    explicit TProxySignIn(QWidget &Window);

    std::optional<TCredentials> Credentials(TCustomChromium *Pane, const TCredentialsRequest &Request) override;

    // Hears every server's challenge before it is declined.
    std::function<void(TCustomChromium *Pane, const TCredentialsRequest &Request)> OnServerChallenge;

private:
    void Answered(const QString &Host, const QString &Realm, bool Given, const QString &Username,
                  const QString &Password);

    QWidget &FWindow;
    TProxyDialog *FDialog;
    // The user's answers to proxies, by proxy and realm, with the browsers the credentials were given to.
    struct TProxyAnswer
    {
        bool Declined = false;
        QElapsedTimer Since; // when the user last answered
        QString Username;
        QString Password;
        std::set<TCefWindowHandle> Given;
    };
    std::map<QString, TProxyAnswer> FAnswers;
    TCefWindowHandle FAsker = 0; // the page for which the dialog was last opened
};
