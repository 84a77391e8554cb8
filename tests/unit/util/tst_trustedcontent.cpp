// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Which top-level pages the panes show, and where the others go.

#include "util/trustedcontent.h"

#include <QTest>

class TestTrustedContent : public QObject
{
    Q_OBJECT

    const QStringList Domains{QStringLiteral("provider.test"), QStringLiteral("providercontent.test")};
    const QString WebHost = QStringLiteral("www.provider.test");

private slots:
    void decide_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        const int Load = TNavigationVerdict::Load, Compose = TNavigationVerdict::Compose,
                  Outside = TNavigationVerdict::OpenOutside, Drop = TNavigationVerdict::Drop;
        // the provider's pages
        QTest::newRow("a registrable domain") << "https://provider.test/" << Load << "";
        QTest::newRow("a subdomain") << "https://mail.provider.test/mail/#inbox" << Load << "";
        QTest::newRow("a deeper subdomain") << "https://a.b.providercontent.test/x?y=1" << Load << "";
        QTest::newRow("letter case") << "https://MAIL.Provider.TEST/" << Load << "";
        QTest::newRow("a port") << "https://mail.provider.test:8443/" << Load << "";
        // look-alikes and other sites
        QTest::newRow("a longer name ending alike")
            << "https://evilprovider.test/" << Outside << "https://evilprovider.test/";
        QTest::newRow("the domain as a subdomain")
            << "https://provider.test.example.org/" << Outside << "https://provider.test.example.org/";
        QTest::newRow("user information")
            << "https://provider.test@example.org/" << Outside << "https://provider.test@example.org/";
        QTest::newRow("user information on the provider")
            << "https://me@mail.provider.test/" << Outside << "https://me@mail.provider.test/";
        QTest::newRow("plain http on the provider")
            << "http://mail.provider.test/" << Outside << "http://mail.provider.test/";
        QTest::newRow("another site") << "https://example.org/a?b=c#d" << Outside << "https://example.org/a?b=c#d";
        // the redirector
        QTest::newRow("redirector to another site")
            << "https://www.provider.test/url?q=https%3A%2F%2Fexample.org%2Fx" << Outside << "https://example.org/x";
        QTest::newRow("redirector, url parameter")
            << "https://www.provider.test/url?sa=t&url=https://example.org/" << Outside << "https://example.org/";
        QTest::newRow("redirector to the provider")
            << "https://www.provider.test/url?q=https://mail.provider.test/" << Load << "";
        QTest::newRow("redirector to a file") << "https://www.provider.test/url?q=file:///etc/passwd" << Load << "";
        QTest::newRow("redirector without a target") << "https://www.provider.test/url" << Load << "";
        QTest::newRow("redirector path on another host of the provider")
            << "https://mail.provider.test/url?q=https://example.org/" << Load << "";
        // other schemes
        QTest::newRow("mailto") << "mailto:someone@example.org?subject=Hi%20there" << Compose
                                << "mailto:someone@example.org?subject=Hi%20there";
        QTest::newRow("tel") << "tel:+34123456789" << Drop << "";
        QTest::newRow("file") << "file:///etc/passwd" << Drop << "";
        QTest::newRow("data") << "data:text/html,<h1>x</h1>" << Drop << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << Drop << "";
        QTest::newRow("ftp") << "ftp://provider.test/" << Drop << "";
        QTest::newRow("empty") << "" << Drop << "";
    }

    void decide()
    {
        QFETCH(QString, address);
        QFETCH(int, kind);
        QFETCH(QString, target);
        const TNavigationVerdict Verdict = DecideNavigation(QUrl(address), Domains, WebHost);
        QCOMPARE(int(Verdict.Kind), kind);
        QCOMPARE(Verdict.Address, target);
    }
};

QTEST_APPLESS_MAIN(TestTrustedContent)
#include "tst_trustedcontent.moc"
