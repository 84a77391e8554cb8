// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The real engine against the fake provider: the harness the end-to-end tests stand on.

#include "e2emain.h"
#include "fakeprovider.h"

#include <QAuthenticator>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace {

// Loads pages of a real Qt WebEngine profile from the shared fake provider and checks both what
// the page reports (load result, URL, title) and what the provider logged. Each test builds its
// own profile, then a view over it, then a spy on loadFinished, and only then loads; the spy's
// running count tells the later steps when to go on. All tests share one provider, so the exact
// request counts hold only because init() resets it and clears its log first. The profile is
// declared before the view in each test, so the page is destroyed before the profile it uses.
constexpr int LoadTimeoutMs = 20000;

// Makes the asynchronous runJavaScript() look like a plain call by running the event loop until
// the callback has stored a value. A timeout gives an invalid QVariant, which converts to false or
// to an empty string. The inner optional keeps "no answer yet" apart from an answer that is itself
// an invalid QVariant.
QVariant evaluate(QWebEnginePage &page, const QString &script)
{
    // Shared with the callback, which may still come after a timeout.
    auto result = std::make_shared<std::optional<QVariant>>();
    page.runJavaScript(script, [result](const QVariant &value) { *result = value; });
    if (!QTest::qWaitFor([&result] { return result->has_value(); }, LoadTimeoutMs))
        return {};
    return result->value_or(QVariant());
}

// A plain view over a page of the given profile; the page goes with the view.
std::unique_ptr<QWebEngineView> makeView(QWebEngineProfile *profile)
{
    auto view = std::make_unique<QWebEngineView>();
    // The view is the page's parent and deletes it. The profile is not owned here and has to
    // outlive the returned view.
    view->setPage(new QWebEnginePage(profile, view.get()));
    view->resize(800, 600);
    view->show();
    return view;
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() before each test. A helper
// such as provider() stays out of that section, or it would be taken for a test.
class TestFakeProviderEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void signInThroughTheSignInPage();
    void feedChallengeIsDeclinedWithoutCredentials();
    void feedFollowsTheSessionCookie();
    void echoShowsTheEnginesHeaders();
    void unmappedHostsAreUnreachable();

private:
    FakeProvider &provider() { return FakeProvider::shared(); }
};

// When a check fails here, Qt Test does not run the test function itself, so no test starts on a
// provider that could not be reset.
void TestFakeProviderEngine::init()
{
    QVERIFY(provider().isRunning());
    bool ok = false;
    provider().control(QStringLiteral("/reset"), 5000, &ok);
    QVERIFY(ok);
    provider().control(QStringLiteral("/clear-log"), 5000, &ok);
    QVERIFY(ok);
}

// Follows a whole sign-in: the mail address leads to the sign-in page, a click on its button leads
// to the inbox, and the cookie set on the way is examined last.
void TestFakeProviderEngine::signInThroughTheSignInPage()
{
    // Under the private HOME, which goes only after the engine has shut down and stopped writing there.
    QTemporaryDir storage(QDir::home().filePath(QStringLiteral("profile-XXXXXX")));
    QVERIFY(storage.isValid());
    storage.setAutoRemove(false);
    // A profile with a storage name is kept on disk, unlike the default-constructed ones in the
    // other tests. The temporary folder's unique name serves as that name.
    QWebEngineProfile profile(QFileInfo(storage.path()).fileName());
    profile.setPersistentStoragePath(storage.filePath(QStringLiteral("storage")));
    profile.setCachePath(storage.filePath(QStringLiteral("cache")));
    QList<QNetworkCookie> cookies;
    connect(profile.cookieStore(), &QWebEngineCookieStore::cookieAdded, &profile,
            [&cookies](const QNetworkCookie &cookie) { cookies.append(cookie); });

    auto view = makeView(&profile);
    QWebEnginePage *page = view->page();
    int certificateErrors = 0;
    // The handler only counts. An error it neither accepts nor defers stays rejected, so a bad
    // certificate also fails the load.
    connect(page, &QWebEnginePage::certificateError, page,
            [&certificateErrors](const QWebEngineCertificateError &) { ++certificateErrors; });
    QSignalSpy loads(page, &QWebEnginePage::loadFinished);

    page->load(provider().mailUrl(QStringLiteral("/mail/#inbox")));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, LoadTimeoutMs);
    QVERIFY2(loads.at(0).at(0).toBool(), "the sign-in page did not load over verified TLS");
    QCOMPARE(certificateErrors, 0);
    // The redirect to the account host belongs to the first load: one loadFinished, but a
    // different final URL.
    QCOMPARE(page->url().host(), provider().hosts().account);
    QCOMPARE(page->url().path(), QStringLiteral("/ServiceLogin"));
    // The title can arrive after loadFinished, hence the retry.
    QTRY_COMPARE(page->title(), QStringLiteral("Sign in - Fake Accounts"));

    // The closing "true" gives the script a result, as click() has none. A timeout would read as
    // false and fail here.
    QVERIFY(evaluate(*page, QStringLiteral("document.getElementById('signin').click(); true")).toBool());
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, LoadTimeoutMs);
    QVERIFY(loads.at(1).at(0).toBool());
    QCOMPARE(page->url(), provider().mailUrl(QStringLiteral("/mail/?shva=1")));
    QTRY_COMPARE(page->title(), QStringLiteral("Inbox - Fake Mail"));

    bool ok = false;
    const QJsonArray inbox = provider().requestsTo(provider().hosts().mail, QStringLiteral("/mail/"), &ok);
    QVERIFY(ok);
    QVERIFY(!inbox.isEmpty());
    // The log also holds the signed-out request that began the test, so the last entry is the one
    // that shows the session.
    const QJsonObject last = inbox.last().toObject();
    QCOMPARE(last.value(QStringLiteral("path")).toString(), QStringLiteral("/mail/?shva=1"));
    QVERIFY(last.value(QStringLiteral("session")).toBool());
    QCOMPARE(provider().requestsTo(provider().hosts().account, QStringLiteral("/signin")).size(), 1);

    // The session has to outlive a restart of the browser, so it must arrive as a persistent cookie for
    // all three hosts.
    QTRY_VERIFY(!cookies.isEmpty());
    const QNetworkCookie &session = cookies.last();
    QCOMPARE(session.name(), QByteArray("PVSID"));
    QVERIFY(!session.isSessionCookie());
    // the parent domain the three hosts share
    QStringList common = provider().hosts().mail.split(QLatin1Char('.'));
    // Drops leading labels until the rest ends every host. With mail.a.test and web.a.test, [mail,
    // a, test] differs from [web, a, test], so "mail" goes and [a, test] matches. For a host with
    // fewer labels, the negative position makes mid() return its whole list, which still differs,
    // and the loop goes on.
    for (const QString &host : {provider().hosts().web, provider().hosts().account}) {
        const QStringList labels = host.split(QLatin1Char('.'));
        while (!common.isEmpty() && labels.mid(labels.size() - common.size()) != common)
            common.removeFirst();
    }
    QCOMPARE(session.domain(), QLatin1Char('.') + common.join(QLatin1Char('.')));
    QVERIFY(session.isSecure());
    QVERIFY(session.isHttpOnly());
}

void TestFakeProviderEngine::feedChallengeIsDeclinedWithoutCredentials()
{
    QWebEngineProfile profile;
    QVERIFY(profile.isOffTheRecord());
    auto view = makeView(&profile);
    QWebEnginePage *page = view->page();
    QStringList realms;
    connect(page, &QWebEnginePage::authenticationRequired, page,
            [&realms](const QUrl &, QAuthenticator *authenticator) {
                // The realm is read first, because the next line overwrites the authenticator with
                // a null one, which is how the challenge is declined.
                realms.append(authenticator->realm());
                *authenticator = QAuthenticator();
            });
    QSignalSpy loads(page, &QWebEnginePage::loadFinished);

    page->load(provider().mailUrl(QStringLiteral("/mail/feed/atom")));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, LoadTimeoutMs);
    QCOMPARE(loads.at(0).at(0).toBool(), false);
    QCOMPARE(realms, QStringList{QStringLiteral("New mail feed")});

    bool ok = false;
    const QJsonArray feed = provider().requestsTo(provider().hosts().mail, QStringLiteral("/mail/feed/atom"), &ok);
    QVERIFY(ok);
    QCOMPARE(feed.size(), 1);
    const QJsonObject request = feed.first().toObject();
    // The default of true makes a missing field fail the check instead of passing as "no
    // credentials".
    QCOMPARE(request.value(QStringLiteral("authorization")).toBool(true), false);
    QCOMPARE(request.value(QStringLiteral("status")).toInt(), 401);
}

void TestFakeProviderEngine::feedFollowsTheSessionCookie()
{
    QWebEngineProfile profile;
    const QNetworkCookie session = provider().signInCookie();
    QCOMPARE(session.name(), QByteArray("PVSID"));
    // Signs in without the sign-in page: the cookie is in the store before the page exists.
    profile.cookieStore()->setCookie(session, provider().mailUrl(QStringLiteral("/")));
    auto view = makeView(&profile);
    QWebEnginePage *page = view->page();
    int challenges = 0;
    connect(page, &QWebEnginePage::authenticationRequired, page,
            [&challenges](const QUrl &, QAuthenticator *authenticator) {
                ++challenges;
                *authenticator = QAuthenticator();
            });
    QSignalSpy loads(page, &QWebEnginePage::loadFinished);

    // One cookie serves every host of the provider.
    page->load(provider().webUrl(QStringLiteral("/calendar/render")));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, LoadTimeoutMs);
    QCOMPARE(page->url(), provider().webUrl(QStringLiteral("/calendar/render")));
    QTRY_COMPARE(page->title(), QStringLiteral("Calendar - Fake"));

    page->load(provider().mailUrl(QStringLiteral("/mail/feed/atom")));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, LoadTimeoutMs);
    QVERIFY(loads.at(1).at(0).toBool());
    QCOMPARE(challenges, 0);

    // The provider ending the session turns the same request into a challenge.
    bool ok = false;
    provider().control(QStringLiteral("/revoke"), 5000, &ok);
    QVERIFY(ok);
    // Repeats the feed request, as that is the page's current URL. The engine still sends its
    // cookie, which the provider now logs as revoked.
    page->triggerAction(QWebEnginePage::Reload);
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 3, LoadTimeoutMs);
    QCOMPARE(loads.at(2).at(0).toBool(), false);
    QCOMPARE(challenges, 1);

    const QJsonArray feed = provider().requestsTo(provider().hosts().mail, QStringLiteral("/mail/feed/atom"), &ok);
    QVERIFY(ok);
    // One request from the load and one from the reload; the declined challenge adds no third.
    QCOMPARE(feed.size(), 2);
    QCOMPARE(feed.at(0).toObject().value(QStringLiteral("cookie")).toString(), QStringLiteral("valid"));
    QCOMPARE(feed.at(1).toObject().value(QStringLiteral("cookie")).toString(), QStringLiteral("revoked"));
}

void TestFakeProviderEngine::echoShowsTheEnginesHeaders()
{
    QWebEngineProfile profile;
    profile.setHttpAcceptLanguage(QStringLiteral("ca"));
    auto view = makeView(&profile);
    QWebEnginePage *page = view->page();
    QSignalSpy loads(page, &QWebEnginePage::loadFinished);

    page->load(provider().webUrl(QStringLiteral("/echo/headers")));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, LoadTimeoutMs);
    QVERIFY(loads.at(0).at(0).toBool());

    const QJsonArray echoes = provider().requestsTo(provider().hosts().web, QStringLiteral("/echo/headers"));
    QCOMPARE(echoes.size(), 1);
    const QJsonObject headers = echoes.first().toObject().value(QStringLiteral("headers")).toObject();
    const QString userAgent = headers.value(QStringLiteral("user-agent")).toString();
    const QString acceptLanguage = headers.value(QStringLiteral("accept-language")).toString();
    QCOMPARE(userAgent, profile.httpUserAgent());
    // Only the start is compared, which leaves room for what the engine may append to the
    // language.
    QVERIFY2(acceptLanguage.startsWith(QStringLiteral("ca")), qPrintable(acceptLanguage));
    QTRY_COMPARE(page->title(), userAgent + QStringLiteral(" | ") + acceptLanguage);
    QCOMPARE(evaluate(*page, QStringLiteral("document.getElementById('ua').textContent")).toString(), userAgent);
}

void TestFakeProviderEngine::unmappedHostsAreUnreachable()
{
    QWebEngineProfile profile;
    auto view = makeView(&profile);
    QSignalSpy loads(view->page(), &QWebEnginePage::loadFinished);

    view->page()->load(QUrl(QStringLiteral("https://example.com/")));
    QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, LoadTimeoutMs);
    QCOMPARE(loads.at(0).at(0).toBool(), false);
    bool ok = false;
    // An empty log proves something only if the query itself worked, so ok is checked as well.
    QVERIFY(provider().requestLog(&ok).isEmpty());
    QVERIFY(ok);
}

POSTVANE_E2E_MAIN(TestFakeProviderEngine)

#include "tst_fakeprovider_engine.moc"
