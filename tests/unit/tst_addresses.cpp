// Reading addresses: the parameter splitter, the sign-in marker, and the sign-in origin; and making the
// compose address for a mailto: address.

#include "util/utilitats.h"
#include "window/form1.h"
#include "window/serviceaddresses.h"

#include <QTest>

using ServiceAddress::MaxMailtoLength;

class TestAddresses : public QObject
{
    Q_OBJECT

private slots:
    void splitUrlParams_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("empty address") << "" << QStringList{""};
        QTest::newRow("no query, & is text") << "https://h/a&b" << QStringList{"https://h/a&b"};
        QTest::newRow("fragment stays on the last entry")
            << "https://mail.google.com/mail/?shva=1#inbox" << QStringList{"https://mail.google.com/mail/", "shva=1#inbox"};
        QTest::newRow("later splits at &") << "u?a=1&b=2&c" << QStringList{"u", "a=1", "b=2", "c"};
        QTest::newRow("a second ? is text") << "u?a=1?b=2&c=3" << QStringList{"u", "a=1?b=2", "c=3"};
        QTest::newRow("& before ? belongs to the first entry") << "u&x?a=1" << QStringList{"u&x", "a=1"};
        QTest::newRow("trailing ?") << "u?" << QStringList{"u", ""};
        QTest::newRow("trailing &") << "u?a&" << QStringList{"u", "a", ""};
        QTest::newRow("only ?") << "?" << QStringList{"", ""};
        QTest::newRow("?? keeps the second") << "u??a" << QStringList{"u", "?a"};
        QTest::newRow("empty parameters") << "u?&&" << QStringList{"u", "", "", ""};
    }

    void splitUrlParams()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, parts);
        QStringList List{QStringLiteral("left over from before")};
        SplitUrlParams(url, &List);
        QCOMPARE(List, parts);
        SplitUrlParams(url, nullptr); // an absent list is left alone
    }

    void signInMarker_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("marked");
        const QString Mail = QStringLiteral("https://mail.google.com/mail/");
        QTest::newRow("shva=1 with fragment") << Mail + "?shva=1#inbox" << true;
        QTest::newRow("name in capitals") << Mail + "?SHVA=1" << true;
        QTest::newRow("name in mixed case") << Mail + "?ShVa=1" << true;
        QTest::newRow("value 10") << Mail + "?shva=10" << true;
        QTest::newRow("value 1x") << Mail + "?shva=1x" << true;
        QTest::newRow("among other parameters") << Mail + "?ui=2&shva=1&view=pt" << true;
        QTest::newRow("in the fragment only") << Mail + "#shva=1" << false;
        QTest::newRow("value 0") << Mail + "?shva=0" << false;
        QTest::newRow("empty value") << Mail + "?shva=" << false;
        QTest::newRow("no =") << Mail + "?shva" << false;
        QTest::newRow("first entry of the name wins") << Mail + "?shva=0&shva=1" << false;
        QTest::newRow("longer name") << Mail + "?ashva=1" << false;
        QTest::newRow("blank in the name") << Mail + "?shva =1" << false;
        QTest::newRow("name is the text before the first =") << Mail + "?x=shva=1" << false;
        QTest::newRow("value starting with =") << Mail + "?shva==1" << false;
        QTest::newRow("after a second ?") << Mail + "?a=b?shva=1" << false;
        QTest::newRow("& without ?") << Mail + "&shva=1" << false;
        QTest::newRow("empty address") << "" << false;
    }

    void signInMarker()
    {
        QFETCH(QString, address);
        QFETCH(bool, marked);
        QCOMPARE(CarriesSignInMarker(address), marked);
    }

    void signInOrigin_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("atSignIn");
        QTest::newRow("sign-in page") << "https://accounts.google.com/ServiceLogin?continue=x" << true;
        QTest::newRow("the origin alone") << "https://accounts.google.com" << true;
        QTest::newRow("another letter case") << "https://Accounts.google.com/ServiceLogin" << false;
        QTest::newRow("scheme in capitals") << "HTTPS://accounts.google.com/" << false;
        QTest::newRow("one character short") << "https://accounts.google.co" << false;
        QTest::newRow("plain http") << "http://accounts.google.com/" << false;
        QTest::newRow("mail") << "https://mail.google.com/mail/#inbox" << false;
        QTest::newRow("empty") << "" << false;
    }

    void signInOrigin()
    {
        QFETCH(QString, address);
        QFETCH(bool, atSignIn);
        QCOMPARE(BeginsWithSignInOrigin(address), atSignIn);
    }

    void compose_data()
    {
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<QString>("url"); // the "url" parameter of the compose address; empty: no address
        const QString None;
        QTest::newRow("one recipient") << "mailto:someone@example.com" << "mailto%3Asomeone%40example.com";
        QTest::newRow("headers keep their escapes, escaped once more")
            << "mailto:a.b@example.com?subject=Hi%20there&body=x%26y"
            << "mailto%3Aa.b%40example.com%3Fsubject%3DHi%2520there%26body%3Dx%2526y";
        QTest::newRow("several recipients") << "mailto:a@x.org,b@y.org" << "mailto%3Aa%40x.org%2Cb%40y.org";
        QTest::newRow("scheme in capitals") << "MAILTO:a@x.org" << "MAILTO%3Aa%40x.org";
        QTest::newRow("no recipient") << "mailto:" << "mailto%3A";
        QTest::newRow("non-ASCII as UTF-8") << QStringLiteral(u"mailto:josé@example.com") << "mailto%3Ajos%C3%A9%40example.com";
        QTest::newRow("a blank is tolerated") << "mailto:a@x.org?subject=two words" << "mailto%3Aa%40x.org%3Fsubject%3Dtwo%20words";
        QTest::newRow("# stays in the parameter") << "mailto:a@x.org#inbox" << "mailto%3Aa%40x.org%23inbox";
        QTest::newRow("another scheme inside stays in the parameter")
            << "mailto:javascript:alert(1)" << "mailto%3Ajavascript%3Aalert%281%29";
        QTest::newRow("longest") << "mailto:" + QString(MaxMailtoLength - 7, u'a') << "mailto%3A" + QString(MaxMailtoLength - 7, u'a');
        QTest::newRow("one character too long") << "mailto:" + QString(MaxMailtoLength - 6, u'a') << None;
        QTest::newRow("empty") << "" << None;
        QTest::newRow("another scheme") << "https://example.com/" << None;
        QTest::newRow("no colon") << "mailto" << None;
        QTest::newRow("longer scheme name") << "mailtox:a@x.org" << None;
        QTest::newRow("leading blank") << " mailto:a@x.org" << None;
        QTest::newRow("line break") << "mailto:a@x.org\n" << None;
        QTest::newRow("header injection") << "mailto:a@x.org\r\nBcc: c@z.org" << None;
        QTest::newRow("DEL") << "mailto:a@x.org\x7f" << None;
        QTest::newRow("C1 control") << QStringLiteral(u"mailto:a@x.org\u0085") << None;
        QTest::newRow("bytes that were not text") << QStringLiteral(u"mailto:a\uFFFD@x.org") << None;
        QTest::newRow("% without digits") << "mailto:a%zz@x.org" << None;
        QTest::newRow("% with one digit at the end") << "mailto:a@x.org%4" << None;
        QTest::newRow("% at the end") << "mailto:a@x.org%" << None;
    }

    void compose()
    {
        QFETCH(QString, mailto);
        QFETCH(QString, url);
        const QString Expected = url.isEmpty() ? QString()
            : QStringLiteral("https://") + ServiceAddress::MailHost() + QStringLiteral("/mail/?extsrc=mailto&url=") + url;
        QCOMPARE(ServiceAddress::Compose(mailto), Expected);
    }
};

QTEST_APPLESS_MAIN(TestAddresses)
#include "tst_addresses.moc"
