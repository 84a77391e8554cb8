// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The activation token: which strings are one, which one a start was given, and what a raise hands the
// window system on each platform.

#include "platform/activationtoken.h"

#include <QTest>

namespace {

void SetOrUnset(const char *Name, const QByteArray &Value)
{
    if (Value.isNull())
        qunsetenv(Name);
    else
        qputenv(Name, Value);
}

} // namespace

class TestActivationToken : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("DESKTOP_STARTUP_ID");
    }

    // What a start was given: the Wayland token first, the X11 start-up id else; a bad one is none (the
    // other is not looked at then: the desktop meant the first).
    void startToken_data()
    {
        QTest::addColumn<QByteArray>("wayland"); // null: unset
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QString>("expected");
        const QByteArray Longest(MaxActivationTokenLength, 'a');
        // clang-format off
        QTest::newRow("none") << QByteArray() << QByteArray() << "";
        QTest::newRow("wayland") << QByteArray("kwin-42") << QByteArray() << "kwin-42";
        QTest::newRow("x11 start-up id") << QByteArray() << QByteArray("openbox-3-host-prog-1_TIME99") << "openbox-3-host-prog-1_TIME99";
        QTest::newRow("both: wayland's") << QByteArray("w") << QByteArray("x") << "w";
        QTest::newRow("empty wayland: x11's") << QByteArray("") << QByteArray("x") << "x";
        QTest::newRow("blanks and punctuation") << QByteArray(" a b~!\"") << QByteArray() << " a b~!\"";
        QTest::newRow("longest") << Longest << QByteArray() << QString::fromLatin1(Longest);
        QTest::newRow("too long") << Longest + 'a' << QByteArray("x") << "";
        QTest::newRow("beyond ASCII") << QByteArray("t\xc3\xb6k") << QByteArray() << "";
        QTest::newRow("invalid UTF-8") << QByteArray("t\xff") << QByteArray() << "";
        QTest::newRow("tab") << QByteArray("a\tb") << QByteArray() << "";
        QTest::newRow("delete") << QByteArray("a\x7f") << QByteArray() << "";
        // clang-format on
    }

    void startToken()
    {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QString, expected);
        SetOrUnset("XDG_ACTIVATION_TOKEN", wayland);
        SetOrUnset("DESKTOP_STARTUP_ID", x11);
        QCOMPARE(StartActivationToken(), expected);
        QCOMPARE(ValidActivationToken(QString::fromLatin1(wayland.isEmpty() ? x11 : wayland)), expected);
    }

    // What the window system's platform finds for the next activation: on Wayland the token, or nothing at
    // all, so that an earlier token is never used again; elsewhere what was there stays.
    void prepare_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("expected"); // null: unset
        // clang-format off
        QTest::newRow("wayland: the token") << "wayland" << "t-1" << QByteArray("t-1");
        QTest::newRow("wayland-egl: the token") << "wayland-egl" << "t-1" << QByteArray("t-1");
        QTest::newRow("wayland, none: the earlier one unset") << "wayland" << "" << QByteArray();
        QTest::newRow("wayland, bad one: unset") << "wayland" << "t\u00f6" << QByteArray();
        QTest::newRow("xcb: left alone") << "xcb" << "t-1" << QByteArray("earlier");
        QTest::newRow("offscreen: left alone") << "offscreen" << "" << QByteArray("earlier");
        // clang-format on
    }

    void prepare()
    {
        QFETCH(QString, platform);
        QFETCH(QString, token);
        QFETCH(QByteArray, expected);
        qputenv("XDG_ACTIVATION_TOKEN", "earlier");
        PrepareActivation(token, platform);
        QCOMPARE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"), !expected.isNull());
        QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), expected);
    }
};

QTEST_APPLESS_MAIN(TestActivationToken)
#include "tst_activationtoken.moc"
