#include "window/form1.h"

#include "widgets/proxydialog.h"

#include <QEventLoop>

void TForm1::PaneAuthCredentials(TCustomChromium *, const ICefBrowserRef &browser, bool isProxy, int,
                                 const QString &host, const QString &realm, const QString &, QString &username,
                                 QString &password, bool &Result)
{
    // A server's challenge is declined: Result stays false. Sign-in happens in the provider's own page.
    if (!isProxy)
        return;
    // A page that meets a proxy's challenge while the dialog is open for another waits for that answer,
    // instead of opening a second dialog over the first.
    while (ProxyDialog1->IsOpen()) {
        QEventLoop Wait;
        connect(ProxyDialog1, &TProxyDialog::Answered, &Wait, &QEventLoop::quit);
        Wait.exec();
    }
    const TCefWindowHandle Browser = browser ? browser->GetWindowHandle() : 0;
    TProxyAnswer &Answer = FProxyAnswers[host + QLatin1Char('\n') + realm];
    // A refusal holds for a while for every page: pages that load together meet the challenge together,
    // and the engine tries again by itself; the user is asked again only after that.
    constexpr qint64 RefusalHold = 10000; // ms
    if (Answer.Declined && Answer.Since.isValid() && Answer.Since.elapsed() < RefusalHold)
        return;
    // The user's answer is given to every page that meets the same challenge. A page asked again with it
    // had it refused by the proxy: the user is asked anew.
    if (!Answer.Declined && !Answer.Username.isEmpty() && !Answer.Given.count(Browser)) {
        Answer.Given.insert(Browser);
        username = Answer.Username;
        password = Answer.Password;
        Result = true;
        return;
    }
    FProxyAsker = Browser;
    QString User = Answer.Username, Pass;
    if (!ProxyDialog1->Execute(this, host, realm, User, Pass))
        return;
    username = User;
    password = Pass;
    Result = true;
}

void TForm1::ProxyAnswered(const QString &Host, const QString &Realm, bool Given, const QString &Username,
                           const QString &Password)
{
    // Taken note of as soon as the user has answered, so that pages waiting for the answer find it.
    TProxyAnswer &Answer = FProxyAnswers[Host + QLatin1Char('\n') + Realm];
    Answer.Declined = !Given;
    Answer.Since.start();
    if (!Given)
        return;
    Answer.Username = Username;
    Answer.Password = Password;
    Answer.Given = {FProxyAsker};
}
