// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/servicehosts.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// The provider's addresses (the applications' own are in their rows, window/applications.cpp). The three hosts are
// build settings (POSTVANE_*_HOST in the top-level CMakeLists.txt, production names by default, generated into
// config/servicehosts.h); scheme, paths and fragments are fixed.
namespace ServiceAddress {

inline QString MailHost() { return QStringLiteral(POSTVANE_MAIL_HOST); }
inline QString WebHost() { return QStringLiteral(POSTVANE_WEB_HOST); }
inline QString AccountHost() { return QStringLiteral(POSTVANE_ACCOUNT_HOST); }

inline QString Feed() { return QStringLiteral("https://") + MailHost() + QStringLiteral("/mail/feed/atom"); }
// Compared with, never loaded: a pane whose address begins with it was sent to sign in.
inline QString SignInOrigin() { return QStringLiteral("https://") + AccountHost(); }

// The provider's domains: the panes show HTTPS pages on these and their subdomains, nothing else.
inline QStringList TrustedDomains()
{
    return QStringLiteral(POSTVANE_TRUSTED_DOMAINS).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The mail application's compose view for a mailto: address, escaped whole as one parameter value.
inline QString Compose(const QString &Mailto)
{
    return QStringLiteral("https://") + MailHost() + QStringLiteral("/mail/?extsrc=mailto&url=") +
        QString::fromLatin1(QUrl::toPercentEncoding(Mailto));
}

} // namespace ServiceAddress
