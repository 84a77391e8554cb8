// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakeprovider.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QtEndian>

#include <sys/stat.h>

namespace {

// Runs a fake provider server as a child process and prepares the environment in which a test's
// engine reaches it. FakeProvider makes the certificates with scripts, starts the Python server
// and learns its ports from a ready file; the URLs, the resolver rules and the control requests
// build on those ports and the configured host names. E2eEnvironment::setUp starts that provider,
// has a private HOME trust its authority, sets the environment variables and then publishes the
// provider through g_shared. It has to run before the application object exists, since the engine
// reads these settings when it starts.
constexpr int StartTimeoutMs = 15000;
constexpr int ScriptTimeoutMs = 30000;
constexpr int StopTimeoutMs = 5000;

// The single provider a test executable shares between its test functions.
FakeProvider *g_shared = nullptr;

// Succeeds when the script ends normally with exit code 0 within ScriptTimeoutMs. Otherwise the
// message put in error, which may be null, carries the script's own output; the channels are
// merged so that this includes what it wrote to standard error.
bool runScript(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(ScriptTimeoutMs);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) {
            // An exit code means something only after a normal end; a timeout, a crash or a
            // program that could not be started is described by QProcess instead.
            const QString how = finished && process.exitStatus() == QProcess::NormalExit
                ? QStringLiteral("exit code %1").arg(process.exitCode())
                : process.errorString();
            *error = QStringLiteral("%1 %2 failed (%3): %4")
                         .arg(program, arguments.join(QLatin1Char(' ')), how,
                              QString::fromLocal8Bit(process.readAll()).trimmed());
        }
        // After a timeout the script is still running, and it must be gone before the QProcess is
        // destroyed.
        process.kill();
        process.waitForFinished(StopTimeoutMs);
        return false;
    }
    return true;
}

} // namespace

FakeProvider::FakeProvider() : FakeProvider(Options{}) {}

FakeProvider::FakeProvider(Options options) : m_options(std::move(options)) {}

// Forgetting the shared pointer here keeps shared() from handing out a destroyed provider.
FakeProvider::~FakeProvider()
{
    stop();
    if (g_shared == this)
        g_shared = nullptr;
}

QString FakeProvider::scriptDir() { return QStringLiteral(POSTVANE_FAKEPROVIDER_DIR); }

// Takes back whatever start() had set up so far and returns false, so that a failing step can
// simply return this call. The message outlives the cleanup because stop() leaves m_error alone.
bool FakeProvider::fail(const QString &message)
{
    m_error = QStringLiteral("fake provider: ") + message;
    stop();
    return false;
}

bool FakeProvider::start()
{
    // A second start keeps the running server with its ports and certificates.
    if (isRunning())
        return true;
    m_error.clear();
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/postvane-provider-XXXXXX"));
    if (!m_dir->isValid())
        return fail(QStringLiteral("no temporary folder: ") + m_dir->errorString());

    const QString pki = pkiPath();
    QString error;
    // The rogue certificate goes into the same folder as the rest of the PKI, so its script runs
    // second, and not at all if the first one failed.
    if (!runScript(scriptDir() + QStringLiteral("/make_pki.sh"),
                   {pki, m_options.hosts.mail, m_options.hosts.web, m_options.hosts.account, m_options.hosts.foreign},
                   &error) ||
        !runScript(scriptDir() + QStringLiteral("/make_rogue_cert.sh"), {pki, m_options.hosts.rogue}, &error)) {
        return fail(error);
    }

    // The server's ports are not known beforehand; the appearance of this file tells that it is
    // up, and its content tells the ports.
    const QString readyFile = m_dir->filePath(QStringLiteral("ready"));
    QStringList arguments{scriptDir() + QStringLiteral("/fakeprovider.py"),
                          QStringLiteral("--cert"),
                          pki + QStringLiteral("/server.crt"),
                          QStringLiteral("--key"),
                          pki + QStringLiteral("/server.key"),
                          QStringLiteral("--mail-host"),
                          m_options.hosts.mail,
                          QStringLiteral("--web-host"),
                          m_options.hosts.web,
                          QStringLiteral("--account-host"),
                          m_options.hosts.account,
                          QStringLiteral("--foreign-host"),
                          m_options.hosts.foreign,
                          QStringLiteral("--rogue-cert"),
                          pki + QStringLiteral("/rogue.crt"),
                          QStringLiteral("--rogue-key"),
                          pki + QStringLiteral("/rogue.key"),
                          QStringLiteral("--ready-file"),
                          readyFile,
                          QStringLiteral("--watch-stdin")};
    if (!m_options.pagesDir.isEmpty())
        arguments << QStringLiteral("--pages") << m_options.pagesDir;
    if (m_options.verbose)
        arguments << QStringLiteral("--verbose");

    m_process = std::make_unique<QProcess>();
    // The server's own output goes straight to the test's, so that it can never fill a pipe and stall.
    // Its standard input stays a pipe: the server ends when that closes, even if this process is killed.
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->start(QStringLiteral(POSTVANE_PYTHON3), arguments);
    if (!m_process->waitForStarted(StartTimeoutMs))
        return fail(
            QStringLiteral("cannot run %1: %2").arg(QStringLiteral(POSTVANE_PYTHON3), m_process->errorString()));

    const QDeadlineTimer deadline(StartTimeoutMs);
    QFile ready(readyFile);
    while (!ready.exists()) {
        // Waiting 25 ms for the process to end also paces the polling, and a server that dies
        // early is reported at once instead of after the full timeout.
        if (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(25)) {
            return fail(QStringLiteral("the server ended before serving (exit code %1); its messages are above")
                            .arg(m_process->exitCode()));
        }
        if (deadline.hasExpired())
            return fail(QStringLiteral("the server did not come up within %1 s").arg(StartTimeoutMs / 1000));
    }
    if (!ready.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + readyFile);
    // Three port numbers separated by whitespace are expected, in the order HTTPS, control, rogue:
    // "8443 8080 8444" with a line end gives 8443, 8080 and 8444. With any other count the flags
    // stay false, and a number above 65535 fails in toUShort, so both end as an unreadable file.
    const QList<QByteArray> ports = ready.readAll().simplified().split(' ');
    bool httpsOk = false;
    bool controlOk = false;
    bool rogueOk = false;
    if (ports.size() == 3) {
        m_httpsPort = ports[0].toUShort(&httpsOk);
        m_controlPort = ports[1].toUShort(&controlOk);
        m_roguePort = ports[2].toUShort(&rogueOk);
    }
    if (!httpsOk || !controlOk || !rogueOk)
        return fail(QStringLiteral("unreadable ready file ") + readyFile);
    return true;
}

// Can be called in any state, also after a start that failed halfway. The server is asked to end
// first and killed if it has not done so within StopTimeoutMs. The folder goes after the process,
// because the server's ready file and, without a pkiDir, its certificates lie in it.
void FakeProvider::stop()
{
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(StopTimeoutMs)) {
                m_process->kill();
                m_process->waitForFinished(StopTimeoutMs);
            }
        }
        m_process.reset();
    }
    m_dir.reset();
    m_httpsPort = 0;
    m_controlPort = 0;
    m_roguePort = 0;
}

bool FakeProvider::isRunning() const
{
    // A live process alone is not enough: on a first start the HTTPS port stays 0 until the ready
    // file has been read.
    return m_process && m_process->state() == QProcess::Running && m_httpsPort != 0;
}

QString FakeProvider::errorString() const { return m_error; }

const FakeProvider::Hosts &FakeProvider::hosts() const { return m_options.hosts; }

quint16 FakeProvider::httpsPort() const { return m_httpsPort; }

quint16 FakeProvider::controlPort() const { return m_controlPort; }

QString FakeProvider::hostResolverRules() const
{
    const QString target = QStringLiteral(" 127.0.0.1:%1,").arg(m_httpsPort);
    const Hosts &h = m_options.hosts;
    return QStringLiteral("--host-resolver-rules=\"MAP ") + h.mail + target + QStringLiteral("MAP ") + h.web + target +
        QStringLiteral("MAP ") + h.account + target + QStringLiteral("MAP ") + h.foreign + target +
        QStringLiteral("MAP ") + h.rogue + QStringLiteral(" 127.0.0.1:%1,").arg(m_roguePort) +
        QStringLiteral("MAP * ~NOTFOUND\"");
}

QString FakeProvider::pkiPath() const
{
    // A configured folder lies outside m_dir, so stop() does not remove it and its certificates
    // remain for later runs.
    if (!m_options.pkiDir.isEmpty())
        return QDir(m_options.pkiDir).absolutePath();
    return m_dir ? m_dir->filePath(QStringLiteral("pki")) : QString();
}

QString FakeProvider::caCertPath() const { return isRunning() ? pkiPath() + QStringLiteral("/ca.crt") : QString(); }

// Needs a running provider, since caCertPath() is empty otherwise. The home folder is passed to
// the script explicitly; setUp() calls this before it changes HOME.
bool FakeProvider::trustIn(const QString &homeDir, QString *error) const
{
    if (caCertPath().isEmpty()) {
        if (error)
            *error = QStringLiteral("fake provider: not started, no certificate authority to trust");
        return false;
    }
    return runScript(scriptDir() + QStringLiteral("/make_nssdb.sh"), {homeDir, caCertPath()}, error);
}

QUrl FakeProvider::mailUrl(const QString &pathAndMore) const
{
    return QUrl(QStringLiteral("https://") + m_options.hosts.mail + pathAndMore);
}

QUrl FakeProvider::webUrl(const QString &pathAndMore) const
{
    return QUrl(QStringLiteral("https://") + m_options.hosts.web + pathAndMore);
}

QUrl FakeProvider::accountUrl(const QString &pathAndMore) const
{
    return QUrl(QStringLiteral("https://") + m_options.hosts.account + pathAndMore);
}

// Sends one GET to the control port and returns the body of a 200 answer. Anything else gives an
// empty array, so ok is what tells a failure from an empty body. One deadline covers connecting,
// writing and reading together.
QByteArray FakeProvider::control(const QString &pathAndQuery, int timeoutMs, bool *ok) const
{
    if (ok)
        *ok = false;
    if (m_controlPort == 0)
        return {};
    // A blocking exchange keeps the helper usable between steps of a test without spinning the event loop,
    // which would deliver the page's signals at an unexpected moment.
    const QDeadlineTimer deadline(timeoutMs);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_controlPort);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {};
    socket.write("GET " + pathAndQuery.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray response;
    // The answer's end is marked by the server closing the connection, as is usual for HTTP/1.0,
    // so Content-Length is not looked at.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(int(deadline.remainingTime()));
        else
            socket.waitForReadyRead(int(deadline.remainingTime()));
        response += socket.readAll();
    }
    response += socket.readAll();
    // Still connected means the deadline passed first; the answer may be cut short and is not
    // used.
    if (socket.state() == QAbstractSocket::ConnectedState)
        return {};
    const qsizetype headerEnd = response.indexOf("\r\n\r\n");
    if (headerEnd < 0 || !(response.startsWith("HTTP/1.0 200") || response.startsWith("HTTP/1.1 200")))
        return {};
    if (ok)
        *ok = true;
    return response.mid(headerEnd + 4);
}

// An unreadable log gives an empty array and a warning, which looks like a log without requests
// unless ok is checked.
QJsonArray FakeProvider::requestLog(bool *ok) const
{
    bool received = false;
    QJsonParseError parse{};
    const QJsonDocument log = QJsonDocument::fromJson(control(QStringLiteral("/log"), 5000, &received), &parse);
    const bool valid = received && parse.error == QJsonParseError::NoError && log.isArray();
    if (!valid)
        qWarning("fake provider: the request log could not be read");
    if (ok)
        *ok = valid;
    return log.array();
}

// The query is left out of the comparison: a logged "/login?next=1" matches the path "/login". The
// host has to match exactly.
QJsonArray FakeProvider::requestsTo(const QString &host, const QString &path, bool *ok) const
{
    QJsonArray matches;
    for (const QJsonValue &entry : requestLog(ok)) {
        const QJsonObject request = entry.toObject();
        if (request.value(QStringLiteral("host")).toString() == host &&
            request.value(QStringLiteral("path")).toString().section(QLatin1Char('?'), 0, 0) == path) {
            matches.append(request);
        }
    }
    return matches;
}

QNetworkCookie FakeProvider::signInCookie() const
{
    const QByteArray line = control(QStringLiteral("/signin-cookie")).trimmed();
    QList<QNetworkCookie> cookies = QNetworkCookie::parseCookies(line);
    if (cookies.isEmpty())
        return QNetworkCookie();
    // In the form the engine reports for the cookie set by the sign-in page, so that the two compare equal.
    QNetworkCookie cookie = cookies.first();
    // A domain such as "web.example" becomes ".web.example"; an empty one stays empty.
    if (!cookie.domain().isEmpty() && !cookie.domain().startsWith(QLatin1Char('.')))
        cookie.setDomain(QLatin1Char('.') + cookie.domain());
    return cookie;
}

// Makes content that depends on nothing but name and size, so a test can compute what a download
// should contain. Each 32-byte block is the SHA-256 of the name followed by the block's number:
// for size 70, blocks 0 to 2 give 96 bytes, cut to 70. A shorter size therefore gives a prefix of
// a longer one.
QByteArray FakeProvider::attachmentContent(const QString &name, qint64 size)
{
    const QByteArray key = name.toUtf8();
    QByteArray content;
    content.reserve(size);
    for (quint64 block = 0; content.size() < size; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(key);
        // The fixed byte order gives the same content on every machine.
        const quint64 index = qToBigEndian(block);
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&index), sizeof index));
        content += hash.result();
    }
    content.truncate(size);
    return content;
}

// Ends the program when no provider is set, so callers that can do without one ask hasShared()
// first.
FakeProvider &FakeProvider::shared()
{
    if (!g_shared)
        qFatal("FakeProvider::shared(): no provider; the test executable needs POSTVANE_E2E_MAIN");
    return *g_shared;
}

bool FakeProvider::hasShared() { return g_shared != nullptr; }

void FakeProvider::setShared(FakeProvider *provider) { g_shared = provider; }

E2eEnvironment::E2eEnvironment() : m_root(QDir::tempPath() + QStringLiteral("/postvane-e2e-XXXXXX")) {}

E2eEnvironment::~E2eEnvironment()
{
    // hasShared() is asked first because shared() would abort without a provider. The pointer is
    // cleared only if it is this environment's own.
    if (FakeProvider::hasShared() && &FakeProvider::shared() == &m_provider)
        FakeProvider::setShared(nullptr);
    m_provider.stop();
}

QString E2eEnvironment::quietFlags() { return QStringLiteral("--disable-gpu"); }

bool E2eEnvironment::setUp()
{
    if (!m_root.isValid()) {
        m_error = QStringLiteral("e2e: no temporary folder: ") + m_root.errorString();
        return false;
    }
    const QString home = homePath();
    const QString runtime = m_root.filePath(QStringLiteral("runtime"));
    const QString config = m_root.filePath(QStringLiteral("config"));
    // The XDG specification wants the runtime folder accessible to its owner alone, hence mode
    // 0700.
    if (!QDir().mkpath(home) || !QDir().mkpath(runtime) || !QDir().mkpath(config) ||
        ::chmod(QFile::encodeName(runtime).constData(), S_IRWXU) != 0) {
        m_error = QStringLiteral("e2e: cannot make the folders under ") + m_root.path();
        return false;
    }
    if (!m_provider.start()) {
        m_error = m_provider.errorString();
        return false;
    }
    QString error;
    if (!m_provider.trustIn(home, &error)) {
        m_error = error;
        return false;
    }

    // The variables change only after every step that can fail, so a failed setUp() leaves the
    // process environment as it was.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A platform or logging rules chosen by the caller are kept; these are defaults.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.webenginecontext.info=false");
    // Flags already in the environment come last, so that a developer can add to them when running a test.
    QString flags = m_provider.hostResolverRules() + QLatin1Char(' ') + quietFlags();
    const QString extra = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!extra.isEmpty())
        flags += QLatin1Char(' ') + extra;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.toUtf8());

    // Published last, so tests that call shared() get a provider that is running and trusted.
    FakeProvider::setShared(&m_provider);
    return true;
}

QString E2eEnvironment::errorString() const { return m_error; }

FakeProvider &E2eEnvironment::provider() { return m_provider; }

QString E2eEnvironment::homePath() const { return m_root.filePath(QStringLiteral("home")); }
