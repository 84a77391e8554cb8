// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading addresses: the parameter splitter, the sign-in marker, and the sign-in origin.

#include "config/servicehosts.h"
#include "util/utilitats.h"
#include "window/form1.h"

#include <QTest>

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
            << "https://" POSTVANE_MAIL_HOST "/mail/?shva=1#inbox"
            << QStringList{"https://" POSTVANE_MAIL_HOST "/mail/", "shva=1#inbox"};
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
        const QString Mail = QStringLiteral("https://" POSTVANE_MAIL_HOST "/mail/");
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
        QTest::newRow("sign-in page") << "https://" POSTVANE_ACCOUNT_HOST "/ServiceLogin?continue=x" << true;
        QTest::newRow("the origin alone") << "https://" POSTVANE_ACCOUNT_HOST << true;
        const QString Host = QStringLiteral(POSTVANE_ACCOUNT_HOST);
        QTest::newRow("another letter case") << QString(QStringLiteral("https://") + Host.left(1).toUpper() +
                                                        Host.mid(1) + QStringLiteral("/ServiceLogin"))
                                             << false;
        QTest::newRow("scheme in capitals") << "HTTPS://" POSTVANE_ACCOUNT_HOST "/" << false;
        QTest::newRow("one character short") << QString(QStringLiteral("https://") + Host.chopped(1)) << false;
        QTest::newRow("plain http") << "http://" POSTVANE_ACCOUNT_HOST "/" << false;
        QTest::newRow("mail") << "https://" POSTVANE_MAIL_HOST "/mail/#inbox" << false;
        QTest::newRow("empty") << "" << false;
    }

    void signInOrigin()
    {
        QFETCH(QString, address);
        QFETCH(bool, atSignIn);
        QCOMPARE(BeginsWithSignInOrigin(address), atSignIn);
    }
};

QTEST_APPLESS_MAIN(TestAddresses)
#include "tst_addresses.moc"
