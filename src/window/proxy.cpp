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
    // Pages that load at the same time meet the proxy's challenge together: the answer given to one is
    // given to the others. A browser asked again with it had it refused.
    if (!Answer.Username.isEmpty() && !Answer.Given.count(Browser)) {
        Answer.Given.insert(Browser);
        username = Answer.Username;
        password = Answer.Password;
        Result = true;
        return;
    }
    QString User = Answer.Username, Pass;
    if (!ProxyDialog1->Execute(this, host, realm, User, Pass))
        return;
    Answer = {User, Pass, {Browser}};
    username = User;
    password = Pass;
    Result = true;
}
