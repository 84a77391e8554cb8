// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser the sign-in host is shown: the setting that chooses it, and what is derived from its string.

#include "engine/webengine/signinidentity.h"

#include <QTest>

using TKind = TSignInAgentSetting::TKind;
// Lets the nested enum be a table column; the alias TKind names the same type, so the columns
// below can use it.
Q_DECLARE_METATYPE(TSignInAgentSetting::TKind)

class TestSignInIdentity : public QObject
{
    Q_OBJECT

private slots:
    // Rows pair a stored value with the kind Read must give it. A value that is too long, or holds
    // a control or non-ASCII character, is dropped as a whole and treated like a missing one.
    void setting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<TKind>("kind");
        const QString Agent = QStringLiteral("Mozilla/5.0 (X11; Linux x86_64; rv:150.0) Gecko/20100101 Firefox/150.0");
        // A null string and an empty one are separate inputs with the same result.
        QTest::newRow("no key") << QString() << TKind::BuiltIn;
        QTest::newRow("empty") << QString("") << TKind::BuiltIn;
        // The word is matched without regard to case, as the next row shows.
        QTest::newRow("off") << "off" << TKind::Off;
        QTest::newRow("OFF") << "OFF" << TKind::Off;
        QTest::newRow("a string") << Agent << TKind::Custom;
        // Quotes, backslashes and angle brackets are ordinary characters here: the string counts
        // as Custom and must come back unchanged.
        QTest::newRow("quotes and backslashes") << R"(A/1 "x" \'y' </script>)" << TKind::Custom;
        QTest::newRow("512 characters") << QString(512, QLatin1Char('a')) << TKind::Custom;
        // One character over the limit rejects the string; it is not cut to 512.
        QTest::newRow("513 characters") << QString(513, QLatin1Char('a')) << TKind::BuiltIn;
        QTest::newRow("a tab") << "Mozilla/5.0\tX" << TKind::BuiltIn;
        QTest::newRow("a line break") << "Mozilla/5.0\nX" << TKind::BuiltIn;
        // The NUL is joined on as a QChar because a plain C string literal would end at it, and
        // the test would see only "A".
        QTest::newRow("a NUL") << QString(QStringLiteral("A") + QChar(0) + QStringLiteral("B")) << TKind::BuiltIn;
        QTest::newRow("DEL") << QString(QStringLiteral("A") + QChar(0x7f)) << TKind::BuiltIn;
        // 0x85 is a control character above the ASCII range, so a check for values below 0x20
        // alone would let it through.
        QTest::newRow("a C1 control") << QString(QStringLiteral("A") + QChar(0x85)) << TKind::BuiltIn;
        // The two escaped bytes are UTF-8 for a single printable letter: not being ASCII is enough
        // to be refused.
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Navegador/1 (\xc3\xb1)") << TKind::BuiltIn;
    }

    // Checks a value in two steps: how Read classifies it, then which identity follows from that
    // kind.
    void setting()
    {
        QFETCH(QString, value);
        QFETCH(TKind, kind);
        const TSignInAgentSetting Setting = TSignInAgentSetting::Read(value);
        QCOMPARE(Setting.Kind, kind);
        // UserAgent is filled for Custom alone. Rejected text is not kept, so a caller has to look
        // at Kind and cannot take an empty string for the user's choice.
        QCOMPARE(Setting.UserAgent, kind == TKind::Custom ? value : QString());
        // whatever is ignored gives the built-in browser, "off" none, a string itself
        const std::optional<TBrowserIdentity> Identity = Setting.Identity();
        // Only Off has no identity. A failed QCOMPARE leaves the function, and the test below
        // keeps the Off rows from reading an empty optional.
        QCOMPARE(Identity.has_value(), kind != TKind::Off);
        if (Identity)
            QCOMPARE(Identity->UserAgent, kind == TKind::Custom ? value : QString::fromLatin1(MainstreamUserAgent));
    }

    // The strings with a Chrome/ token are expected to fit, Edge's included. Safari's shares
    // AppleWebKit, "like Gecko" and Safari/ with them and still must not fit, so those tokens
    // cannot decide the matter.
    void fitsClientHints_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("built-in") << QString() << true;
        // "off" supplies no string of its own, and is expected to fit.
        QTest::newRow("off") << "off" << true;
        QTest::newRow("Chrome") << "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                   "Chrome/142.0.0.0 Safari/537.36"
                                << true;
        QTest::newRow("Edge") << "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                 "Chrome/150.0.0.0 Safari/537.36 Edg/150.0.0.0"
                              << true;
        QTest::newRow("Firefox") << "Mozilla/5.0 (X11; Linux x86_64; rv:150.0) Gecko/20100101 Firefox/150.0" << false;
        QTest::newRow("Safari") << "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like "
                                   "Gecko) Version/18.0 Safari/605.1.15"
                                << false;
        QTest::newRow("a tool") << "Tool/1.0" << false;
        // Read refuses the tab, so the answer is that of the built-in string and not that of the
        // text given.
        QTest::newRow("unusable: built-in") << "Mozilla/5.0\tX" << true;
    }

    // Only a Chromium browser sends client hints: the strings of others cannot stand beside the engine's.
    void fitsClientHints()
    {
        QFETCH(QString, value);
        QFETCH(bool, fits);
        QCOMPARE(TSignInAgentSetting::Read(value).FitsClientHints(), fits);
    }

    // Rows give a full user agent string and what must be derived from it. Three families differ:
    // Chromium strings yield brands, Firefox strings an oscpu and a shortened appVersion, Safari's
    // neither. An empty cell means that the value must be empty.
    void derived_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("appVersion");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("productSub");
        QTest::addColumn<QString>("oscpu");
        QTest::addColumn<QByteArray>("brands"); // Sec-CH-UA
        QTest::addColumn<QString>("brandPlatform");
        QTest::addColumn<bool>("mobile");
        // The agent comes from the constant, but the expected version is written out: a change of
        // MainstreamUserAgent from 154 needs the same change in appVersion and in both brands
        // here.
        QTest::newRow("built-in")
            << QString::fromLatin1(MainstreamUserAgent)
            << "5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/154.0.0.0 Safari/537.36"
            << "Linux x86_64"
            << "Google Inc."
            << "20030107"
            << "" << QByteArray(R"("Not_A Brand";v="24", "Chromium";v="154", "Google Chrome";v="154")") << "Linux"
            << false;
        // For Firefox, appVersion keeps just the first word in the brackets, "5.0 (X11)", while
        // oscpu is what stands between that word and "rv:".
        QTest::newRow("Firefox on Linux") << "Mozilla/5.0 (X11; Linux x86_64; rv:150.0) Gecko/20100101 Firefox/150.0"
                                          << "5.0 (X11)"
                                          << "Linux x86_64"
                                          << ""
                                          << "20100101"
                                          << "Linux x86_64" << QByteArray() << "Linux" << false;
        // Here the system name is cut to "Windows" in appVersion, but oscpu keeps all of "Windows
        // NT 10.0; Win64; x64". The platform is Win32 although the string says Win64.
        QTest::newRow("Firefox on Windows")
            << "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:150.0) Gecko/20100101 Firefox/150.0"
            << "5.0 (Windows)"
            << "Win32"
            << ""
            << "20100101"
            << "Windows NT 10.0; Win64; x64" << QByteArray() << "Windows" << false;
        // oscpu drops "Macintosh" and keeps the dotted "10.15" as written. Platform and
        // BrandPlatform name the same system differently: MacIntel and macOS.
        QTest::newRow("Firefox on a Mac")
            << "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.15; rv:150.0) Gecko/20100101 Firefox/150.0"
            << "5.0 (Macintosh)"
            << "MacIntel"
            << ""
            << "20100101"
            << "Intel Mac OS X 10.15" << QByteArray() << "macOS" << false;
        QTest::newRow("Chrome on Linux")
            << "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 Safari/537.36"
            << "5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 Safari/537.36"
            << "Linux x86_64"
            << "Google Inc."
            << "20030107"
            << "" << QByteArray(R"("Not_A Brand";v="24", "Chromium";v="142", "Google Chrome";v="142")") << "Linux"
            << false;
        // The string has both Chrome/ and Edg/ tokens: the second changes the last brand's name,
        // while the vendor stays that of Chrome. Both versions are 142, so this row cannot show
        // which token a brand's number comes from.
        QTest::newRow("Edge on Windows")
            << "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 "
               "Safari/537.36 Edg/142.0.0.0"
            << "5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 "
               "Safari/537.36 Edg/142.0.0.0"
            << "Win32"
            << "Google Inc."
            << "20030107"
            << "" << QByteArray(R"("Not_A Brand";v="24", "Chromium";v="142", "Microsoft Edge";v="142")") << "Windows"
            << false;
        // The string names both Linux and Android, and Android has to win for BrandPlatform. This
        // is also the one row that expects Mobile.
        QTest::newRow("Chrome on Android")
            << "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 Mobile "
               "Safari/537.36"
            << "5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/142.0.0.0 Mobile "
               "Safari/537.36"
            << "Linux armv8l"
            << "Google Inc."
            << "20030107"
            << "" << QByteArray(R"("Not_A Brand";v="24", "Chromium";v="142", "Google Chrome";v="142")") << "Android"
            << true;
        // A WebKit string without Chrome/: appVersion is cut as for Chrome, but the vendor differs
        // and there are no brands.
        QTest::newRow("Safari")
            << "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
               "Version/18.0 Safari/605.1.15"
            << "5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 "
               "Safari/605.1.15"
            << "MacIntel"
            << "Apple Computer, Inc."
            << "20030107"
            << "" << QByteArray() << "macOS" << false;
        // Without a "Mozilla/" prefix appVersion is the whole string. Platform stays empty when no
        // system is named, yet BrandPlatform falls back to Linux.
        QTest::newRow("no browser known") << "Tool/1.0"
                                          << "Tool/1.0"
                                          << ""
                                          << ""
                                          << "20030107"
                                          << "" << QByteArray() << "Linux" << false;
    }

    // Calls From directly, so the checks made by Read play no part. The comparisons stop at the
    // first mismatch, which can hide wrong fields further down.
    void derived()
    {
        QFETCH(QString, agent);
        QFETCH(QString, appVersion);
        QFETCH(QString, platform);
        QFETCH(QString, vendor);
        QFETCH(QString, productSub);
        QFETCH(QString, oscpu);
        QFETCH(QByteArray, brands);
        QFETCH(QString, brandPlatform);
        QFETCH(bool, mobile);
        const TBrowserIdentity Identity = TBrowserIdentity::From(agent);
        QCOMPARE(Identity.UserAgent, agent);
        QCOMPARE(Identity.AppVersion, appVersion);
        QCOMPARE(Identity.Platform, platform);
        QCOMPARE(Identity.Vendor, vendor);
        QCOMPARE(Identity.ProductSub, productSub);
        QCOMPARE(Identity.Oscpu, oscpu);
        // The header is compared byte for byte, so the order of the brands and the spacing between
        // them count too.
        QCOMPARE(Identity.BrandsHeader(), brands);
        QCOMPARE(Identity.BrandPlatform, brandPlatform);
        QCOMPARE(Identity.Mobile, mobile);
    }
};

// Creates a core application without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TestSignInIdentity)
#include "tst_signinidentity.moc"
