#include "window/form1.h"

#include "widgets/proxydialog.h"

void TForm1::PaneAuthCredentials(TCustomChromium *, const ICefBrowserRef &browser, bool isProxy, int,
                                 const QString &host, const QString &realm, const QString &, QString &username,
                                 QString &password, bool &Result)
{
    // A server's challenge is declined: Result stays false. Sign-in happens in the provider's own page.
    if (!isProxy)
        return;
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
    QString User = Answer.Username, Pass;
    const bool Given = ProxyDialog1->Execute(this, host, realm, User, Pass);
    Answer.Declined = !Given;
    Answer.Since.start();
    if (!Given)
        return;
    Answer.Username = User;
    Answer.Password = Pass;
    Answer.Given = {Browser};
    username = User;
    password = Pass;
    Result = true;
}
