// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/proxy.h"

#include "widgets/proxydialog.h"

#include <QEventLoop>
#include <QWidget>

TProxySignIn::TProxySignIn(QWidget &Window) : QObject(&Window), FWindow(Window), FDialog(new TProxyDialog(&Window))
{
    FDialog->setObjectName(QStringLiteral("ProxyDialog1"));
    connect(FDialog, &TProxyDialog::Answered, this, &TProxySignIn::Answered);
}

std::optional<TCredentials> TProxySignIn::Credentials(TCustomChromium *Pane, const TCredentialsRequest &Request)
{
    // A server's challenge is declined. Sign-in happens in the provider's own page.
    if (!Request.IsProxy) {
        if (OnServerChallenge)
            OnServerChallenge(Pane, Request);
        return std::nullopt;
    }
    // A page that meets a proxy's challenge while the dialog is open for another waits for that answer,
    // instead of opening a second dialog over the first.
    while (FDialog->IsOpen()) {
        QEventLoop Wait;
        connect(FDialog, &TProxyDialog::Answered, &Wait, &QEventLoop::quit);
        Wait.exec();
    }
    TProxyAnswer &Answer = FAnswers[Request.Host + QLatin1Char('\n') + Request.Realm];
    // A refusal holds for a while for every page: pages that load together meet the challenge together,
    // and the engine tries again by itself; the user is asked again only after that.
    constexpr qint64 RefusalHold = 10000; // ms
    if (Answer.Declined && Answer.Since.isValid() && Answer.Since.elapsed() < RefusalHold)
        return std::nullopt;
    // The user's answer is given to every page that meets the same challenge. A page asked again with it
    // had it refused by the proxy: the user is asked anew.
    if (!Answer.Declined && !Answer.Username.isEmpty() && !Answer.Given.count(Request.Browser)) {
        Answer.Given.insert(Request.Browser);
        return TCredentials{Answer.Username, Answer.Password};
    }
    FAsker = Request.Browser;
    QString User = Answer.Username, Pass;
    if (!FDialog->Execute(&FWindow, Request.Host, Request.Realm, User, Pass))
        return std::nullopt;
    return TCredentials{User, Pass};
}

void TProxySignIn::Answered(const QString &Host, const QString &Realm, bool Given, const QString &Username,
                            const QString &Password)
{
    // Taken note of as soon as the user has answered, so that pages waiting for the answer find it.
    TProxyAnswer &Answer = FAnswers[Host + QLatin1Char('\n') + Realm];
    Answer.Declined = !Given;
    Answer.Since.start();
    if (!Given)
        return;
    Answer.Username = Username;
    Answer.Password = Password;
    Answer.Given = {FAsker};
}
