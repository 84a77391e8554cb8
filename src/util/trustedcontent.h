// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Which pages the panes may show. The engine is fit for trusted content only, so a pane shows nothing but
// the provider's own pages: HTTPS pages on one of the provider's domains or a subdomain of one. Every
// other top-level page goes elsewhere.

// Whether Url is a page of the provider: scheme https, and a host that is one of Domains or ends in "." and
// one of them (letter case aside). Addresses with user information are never trusted.
bool IsTrustedPage(const QUrl &Url, const QStringList &Domains);

// What becomes of a page that a pane's main frame (or a pop-up's) is about to load.
struct TNavigationVerdict
{
    enum TKind {
        Load,        // a page of the provider: the pane loads it
        Compose,     // a mailto: address: the mail application writes to it (Address is the mailto: address)
        OpenOutside, // a web page elsewhere: the user's browser shows it (Address), the pane stays
        Drop,        // any other address (file:, data:, tel:, ...): neither loaded nor handed on
    };
    TKind Kind;
    QString Address;

    friend bool operator==(const TNavigationVerdict &A, const TNavigationVerdict &B)
    {
        return A.Kind == B.Kind && A.Address == B.Address;
    }
};

// Decides for Url. The provider's link redirector (https://<WebHost>/url?q=<target> or ?url=<target>) is
// resolved: a foreign target goes to the browser directly.
TNavigationVerdict DecideNavigation(const QUrl &Url, const QStringList &Domains, const QString &WebHost);
