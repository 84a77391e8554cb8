// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The browser the sign-in host is shown by default: Chrome 154 on Linux, the stable release of a mainstream desktop
// browser on 2026-12-14 (Chrome's four-week schedule). The provider refuses sign-in in browsers it does not
// recognise, an embedded engine of an older Chromium release among them. A Chromium browser, since the engine of
// Qt WebEngine 6.8 sends its own Sec-CH-UA headers whatever the program asks (they can be replaced, not left out:
// see TSignInAgentSetting::FitsClientHints),
// and since pages find the engine's features to be Chromium's. Update it when the release it names is more than a
// few months old, or when sign-in is refused again (users can set their own meanwhile: [Engine] SignInUserAgent).
inline constexpr char MainstreamUserAgent[] =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/154.0.0.0 Safari/537.36";

// The browser the sign-in host is shown: what its requests' headers and its pages' scripts read. Everything in
// it is derived from one user agent string, so that the header and the scripts never tell two browsers.
struct TBrowserIdentity
{
    QString UserAgent;  // the User-Agent header and navigator.userAgent
    QString AppVersion; // navigator.appVersion
    QString Platform;   // navigator.platform; empty keeps the engine's own
    QString Vendor;     // navigator.vendor
    QString ProductSub; // navigator.productSub
    QString Oscpu;      // navigator.oscpu, which only Gecko browsers have; empty: absent
    // navigator.userAgentData and the Sec-CH-UA request headers, which only Chromium browsers have: the brands
    // with their major versions; empty: neither exists.
    QList<QPair<QString, QString>> Brands;
    bool Mobile = false;
    QString BrandPlatform; // userAgentData.platform and Sec-CH-UA-Platform ("Linux", "Windows", ...)

    // The identity a browser sending UserAgent would have.
    static TBrowserIdentity From(const QString &UserAgent);
    // The script that makes navigator tell this identity on the pages of Host, run in the pages' own world
    // before their scripts (at document creation); it leaves the pages of every other host alone.
    QString Script(const QString &Host) const;
    // Sec-CH-UA's value ("Brand";v="N", ...); empty where the browser sends none.
    QByteArray BrandsHeader() const;
};

// What the settings file's SignInUserAgent asks for.
struct TSignInAgentSetting
{
    enum class TKind {
        BuiltIn, // nothing given, or a value that cannot be used: the built-in browser
        Off,     // the engine's own identity everywhere
        Custom,  // the given user agent string
    };
    TKind Kind = TKind::BuiltIn;
    QString UserAgent; // for Custom

    bool operator==(const TSignInAgentSetting &Other) const
    {
        return Kind == Other.Kind && UserAgent == Other.UserAgent;
    }

    // The longest string taken; a longer one is ignored.
    static constexpr qsizetype Longest = 512;
    // Value as read from the file: empty, "off" (any letter case), or a user agent string of printable ASCII
    // characters of at most Longest. Anything else (control characters, characters a header cannot carry,
    // too long) is ignored, that is, the built-in browser is kept.
    static TSignInAgentSetting Read(const QString &Value);
    // The identity it gives; none when it is Off.
    std::optional<TBrowserIdentity> Identity() const;
    // Whether an engine that sends its own Sec-CH-UA, Sec-CH-UA-Mobile and Sec-CH-UA-Platform on every request
    // can show it: only a Chromium browser sends those, so a string of another browser (Firefox, Safari, a tool)
    // would meet them and tell two browsers at once. Off and the built-in browser always can.
    bool FitsClientHints() const;
};
