// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/servicehosts.h"

#include <QByteArray>
#include <QJsonArray>
#include <QNetworkCookie>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QProcess;

// The local HTTPS fake of the mail provider (fakeprovider.py beside this file), run as a child process
// on 127.0.0.1 with a throw-away certificate authority. The browser reaches it under the provider's real
// host names through hostResolverRules(), with certificate checking left on.
class FakeProvider
{
public:
    struct Hosts
    {
        // the hosts the program was built for
        QString mail = QStringLiteral(POSTVANE_MAIL_HOST);
        QString web = QStringLiteral(POSTVANE_WEB_HOST);
        QString account = QStringLiteral(POSTVANE_ACCOUNT_HOST);
        // another site's host, served too, so that a page of it that were shown would be seen
        QString foreign = QStringLiteral("www.example.org");
        // a host of the provider's first domain, served with a certificate the test CA did not sign
        QString rogue =
            QStringLiteral("badcert.") + QStringLiteral(POSTVANE_TRUSTED_DOMAINS).section(QLatin1Char(';'), 0, 0);
    };

    struct Options
    {
        Hosts hosts;
        // Served under /bench/ on every host; empty for none.
        QString pagesDir;
        // Certificates kept in this folder, made there on first use and reused while valid; empty for
        // new ones in a temporary folder, which costs about a second per start.
        QString pkiDir;
        // The server reports every request on standard error.
        bool verbose = false;
    };

    FakeProvider();
    explicit FakeProvider(Options options);
    ~FakeProvider();
    FakeProvider(const FakeProvider &) = delete;
    FakeProvider &operator=(const FakeProvider &) = delete;

    // Makes the certificates and starts the server; false, with errorString(), when it is not serving
    // within 15 seconds. Starting a running provider does nothing.
    bool start();
    // Ends the server (SIGTERM, then SIGKILL if it lingers) and removes its files.
    void stop();
    bool isRunning() const;
    QString errorString() const;

    const Hosts &hosts() const;
    quint16 httpsPort() const;
    quint16 controlPort() const;

    // The Chromium flag that maps the hosts to the server (the rogue one to its own port) and every other
    // name to nowhere, quoted for QTWEBENGINE_CHROMIUM_FLAGS:
    // --host-resolver-rules="MAP <mail> 127.0.0.1:<port>,MAP <web> ...,MAP <account> ...,...,MAP * ~NOTFOUND"
    QString hostResolverRules() const;
    QString caCertPath() const;
    // Makes HOMEDIR/.pki/nssdb trusting this provider's certificate authority.
    bool trustIn(const QString &homeDir, QString *error = nullptr) const;

    // https://<host><pathAndMore>, e.g. mailUrl(QStringLiteral("/mail/#inbox")).
    QUrl mailUrl(const QString &pathAndMore) const;
    QUrl webUrl(const QString &pathAndMore) const;
    QUrl accountUrl(const QString &pathAndMore) const;

    // A GET on the control port (e.g. "/revoke", "/reset", "/clear-log", "/log"); the body of a 200
    // answer, or an empty array with *ok false on any failure or after timeoutMs.
    QByteArray control(const QString &pathAndQuery, int timeoutMs = 5000, bool *ok = nullptr) const;
    // Every request the server has seen, oldest first: objects with "time" (seconds since the epoch),
    // "host", "method", "path" (with the query), "headers" (by lower-case name), "session" (a valid
    // session cookie came), "cookie" ("none", "valid", "revoked", "unknown"), "authorization" (the
    // request carried an Authorization header) and "status" (null while the answer is being sent).
    // When the log cannot be read, *ok is false and a warning is printed, so that an empty answer is
    // never taken for "no requests" by mistake.
    QJsonArray requestLog(bool *ok = nullptr) const;
    // The entries of requestLog() for host whose path, query left out, equals path.
    QJsonArray requestsTo(const QString &host, const QString &path, bool *ok = nullptr) const;
    // A new valid session, as the cookie the sign-in page would have set.
    QNetworkCookie signInCookie() const;

    // The content the server sends for /mail/att/<name>?size=<size>.
    static QByteArray attachmentContent(const QString &name, qint64 size);
    // The folder holding fakeprovider.py and its scripts.
    static QString scriptDir();

    // The provider that POSTVANE_E2E_MAIN started for this test executable.
    static FakeProvider &shared();
    static bool hasShared();
    static void setShared(FakeProvider *provider);

private:
    bool fail(const QString &message);
    QString pkiPath() const;

    Options m_options;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_httpsPort = 0;
    quint16 m_controlPort = 0;
    quint16 m_roguePort = 0;
    QString m_error;
};

// What POSTVANE_E2E_MAIN prepares before the application object exists: a private HOME whose NSS store
// trusts the provider, private XDG_RUNTIME_DIR and XDG_CONFIG_HOME, the engine's flags, and the started
// provider. Everything is removed when the object goes.
class E2eEnvironment
{
public:
    E2eEnvironment();
    ~E2eEnvironment();
    E2eEnvironment(const E2eEnvironment &) = delete;
    E2eEnvironment &operator=(const E2eEnvironment &) = delete;

    bool setUp();
    QString errorString() const;
    FakeProvider &provider();
    QString homePath() const;

    // The Chromium flags set besides the host mapping.
    static QString quietFlags();

private:
    QTemporaryDir m_root;
    FakeProvider m_provider;
    QString m_error;
};
