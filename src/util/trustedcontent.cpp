// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/trustedcontent.h"

#include <QUrlQuery>

namespace {

// The target of the provider's link redirector, or an empty address when Url is not the redirector.
QUrl RedirectorTarget(const QUrl &Url, const QString &WebHost)
{
    if (Url.scheme() != QLatin1String("https") || Url.host().compare(WebHost, Qt::CaseInsensitive) != 0 ||
        Url.path() != QLatin1String("/url"))
        return {};
    const QUrlQuery Query(Url);
    // "q" wins when both are present, even if its value is empty. StrictMode turns a malformed
    // target into an invalid address, which IsWebPage then refuses.
    for (const QString &Name : {QStringLiteral("q"), QStringLiteral("url")})
        if (Query.hasQueryItem(Name))
            return QUrl(Query.queryItemValue(Name, QUrl::FullyDecoded), QUrl::StrictMode);
    return {};
}

bool IsWebPage(const QUrl &Url)
{
    return Url.isValid() && !Url.host().isEmpty() &&
        (Url.scheme() == QLatin1String("https") || Url.scheme() == QLatin1String("http"));
}

} // namespace

bool IsTrustedPage(const QUrl &Url, const QStringList &Domains)
{
    if (!Url.isValid() || Url.scheme() != QLatin1String("https") || !Url.userInfo().isEmpty())
        return false;
    const QString Host = Url.host().toLower();
    if (Host.isEmpty())
        return false;
    for (const QString &Domain : Domains) {
        const QString Wanted = Domain.trimmed().toLower();
        // The character before the suffix must be a dot. With "example.com" wanted,
        // "mail.example.com" has one at 16 - 11 - 1 = 4 and matches; "badexample.com" has "d" at
        // 14 - 11 - 1 = 2 and does not. Testing equality first keeps that index from becoming -1.
        if (!Wanted.isEmpty() &&
            (Host == Wanted || (Host.endsWith(Wanted) && Host.at(Host.size() - Wanted.size() - 1) == QLatin1Char('.'))))
            return true;
    }
    return false;
}

TNavigationVerdict DecideNavigation(const QUrl &Url, const QStringList &Domains, const QString &WebHost)
{
    if (Url.scheme() == QLatin1String("mailto"))
        return {TNavigationVerdict::Compose, Url.toString(QUrl::FullyEncoded)};
    if (IsTrustedPage(Url, Domains)) {
        const QUrl Target = RedirectorTarget(Url, WebHost);
        // Only a foreign web target skips the redirector. With a trusted target, or none that can
        // be used, the page itself loads.
        if (IsWebPage(Target) && !IsTrustedPage(Target, Domains))
            return {TNavigationVerdict::OpenOutside, Target.toString(QUrl::FullyEncoded)};
        return {TNavigationVerdict::Load, {}};
    }
    // A plain http page on one of Domains also ends here, since IsTrustedPage accepts https alone.
    if (IsWebPage(Url))
        return {TNavigationVerdict::OpenOutside, Url.toString(QUrl::FullyEncoded)};
    return {TNavigationVerdict::Drop, {}};
}
