// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/webengine/signinidentity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The text between the first parentheses of a user agent string ("X11; Linux x86_64; rv:1.0"), split at ";".
QStringList SystemTokens(const QString &UserAgent)
{
    const qsizetype Open = UserAgent.indexOf(QLatin1Char('('));
    const qsizetype Close = UserAgent.indexOf(QLatin1Char(')'), Open + 1);
    if (Open < 0 || Close < 0)
        return {};
    QStringList Tokens = UserAgent.mid(Open + 1, Close - Open - 1).split(QLatin1Char(';'));
    for (QString &Token : Tokens)
        Token = Token.trimmed();
    return Tokens;
}

// navigator.platform as the named system's browsers give it; empty when the string names none known.
QString PlatformOf(const QStringList &Tokens)
{
    for (const QString &Token : Tokens) {
        if (Token.startsWith(QLatin1String("Android")))
            return QStringLiteral("Linux armv8l");
        if (Token.startsWith(QLatin1String("Windows")))
            return QStringLiteral("Win32");
        if (Token == QLatin1String("Macintosh"))
            return QStringLiteral("MacIntel");
    }
    for (const QString &Token : Tokens)
        if (Token.startsWith(QLatin1String("Linux ")))
            return Token;
    return QString();
}

// userAgentData.platform for the named system.
QString BrandPlatformOf(const QStringList &Tokens)
{
    for (const QString &Token : Tokens) {
        if (Token.startsWith(QLatin1String("Android")))
            return QStringLiteral("Android");
        if (Token.startsWith(QLatin1String("Windows")))
            return QStringLiteral("Windows");
        if (Token == QLatin1String("Macintosh"))
            return QStringLiteral("macOS");
        if (Token.startsWith(QLatin1String("CrOS")))
            return QStringLiteral("Chrome OS");
    }
    return QStringLiteral("Linux");
}

// The major version after Product/ in the string; empty when it is not there.
QString MajorVersion(const QString &UserAgent, const QString &Product)
{
    const QRegularExpression Pattern(QStringLiteral("\\b%1/(\\d+)").arg(QRegularExpression::escape(Product)));
    return Pattern.match(UserAgent).captured(1);
}

QString JsString(const QString &Text)
{
    // A JSON string is a JavaScript string literal; inside a script it cannot end the script's text early.
    const QByteArray Array = QJsonDocument(QJsonArray{Text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(Array.mid(1, Array.size() - 2));
}

} // namespace

TBrowserIdentity TBrowserIdentity::From(const QString &UserAgent)
{
    TBrowserIdentity Identity;
    Identity.UserAgent = UserAgent;
    const QStringList Tokens = SystemTokens(UserAgent);
    Identity.Platform = PlatformOf(Tokens);
    Identity.Mobile = UserAgent.contains(QLatin1String("Mobile"));
    Identity.BrandPlatform = BrandPlatformOf(Tokens);
    const QString Without = UserAgent.startsWith(QLatin1String("Mozilla/")) ? UserAgent.mid(8) : UserAgent;

    if (!MajorVersion(UserAgent, QStringLiteral("Firefox")).isEmpty() && UserAgent.contains(QLatin1String("Gecko/"))) {
        // Gecko gives only the system's window kind in appVersion, and its system in oscpu.
        QString Kind = Tokens.isEmpty() ? QString() : Tokens.first();
        if (Kind.startsWith(QLatin1String("Windows")))
            Kind = QStringLiteral("Windows");
        Identity.AppVersion = QStringLiteral("5.0 (%1)").arg(Kind);
        Identity.ProductSub = QStringLiteral("20100101");
        QStringList System = Tokens;
        System.removeIf([](const QString &Token) {
            return Token.startsWith(QLatin1String("rv:")) || Token == QLatin1String("X11") ||
                Token == QLatin1String("Macintosh") || Token == QLatin1String("Mobile");
        });
        Identity.Oscpu = System.join(QLatin1String("; "));
        return Identity;
    }
    Identity.AppVersion = Without;
    Identity.ProductSub = QStringLiteral("20030107");
    if (const QString Chrome = MajorVersion(UserAgent, QStringLiteral("Chrome")); !Chrome.isEmpty()) {
        Identity.Vendor = QStringLiteral("Google Inc.");
        // The brands a Chromium browser of that version lists: a meaningless one first, as they all do.
        Identity.Brands = {{QStringLiteral("Not_A Brand"), QStringLiteral("24")}, {QStringLiteral("Chromium"), Chrome}};
        if (const QString Edge = MajorVersion(UserAgent, QStringLiteral("Edg")); !Edge.isEmpty())
            Identity.Brands.append({QStringLiteral("Microsoft Edge"), Edge});
        else if (const QString Opera = MajorVersion(UserAgent, QStringLiteral("OPR")); !Opera.isEmpty())
            Identity.Brands.append({QStringLiteral("Opera"), Opera});
        else
            Identity.Brands.append({QStringLiteral("Google Chrome"), Chrome});
    } else if (UserAgent.contains(QLatin1String("Safari/"))) {
        Identity.Vendor = QStringLiteral("Apple Computer, Inc.");
    }
    return Identity;
}

QByteArray TBrowserIdentity::BrandsHeader() const
{
    QStringList Items;
    for (const auto &[Brand, Version] : Brands)
        Items << QStringLiteral("\"%1\";v=\"%2\"").arg(Brand, Version);
    return Items.join(QLatin1String(", ")).toLatin1();
}

QString TBrowserIdentity::Script(const QString &Host) const
{
    QString Data = QStringLiteral("null");
    if (!Brands.isEmpty()) {
        QJsonArray List;
        for (const auto &[Brand, Version] : Brands)
            List.append(QJsonObject{{QStringLiteral("brand"), Brand}, {QStringLiteral("version"), Version}});
        Data = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("brands"), List},
                                                           {QStringLiteral("mobile"), Mobile},
                                                           {QStringLiteral("platform"), BrandPlatform}})
                                     .toJson(QJsonDocument::Compact));
    }
    // The properties are the prototype's getters, as the engine's own are; a page's own script sees them as
    // any page sees the browser's.
    return QStringLiteral(R"js((function () {
if (location.hostname.toLowerCase() !== %1) return;
var proto = Object.getPrototypeOf(navigator);
function tell(name, value) {
  Object.defineProperty(proto, name, {get: function () { return value; }, configurable: true, enumerable: true});
}
tell('userAgent', %2);
tell('appVersion', %3);
if (%4) tell('platform', %4);
tell('vendor', %5);
tell('productSub', %6);
if (%7) tell('oscpu', %7); else delete proto.oscpu;
var data = %8;
if (!data) { delete proto.userAgentData; return; }
var values = {brands: data.brands, mobile: data.mobile, platform: data.platform};
var uaData = {
  get brands() { return data.brands.map(function (b) { return {brand: b.brand, version: b.version}; }); },
  get mobile() { return data.mobile; },
  get platform() { return data.platform; },
  getHighEntropyValues: function () { return Promise.resolve(Object.assign({}, values)); },
  toJSON: function () { return Object.assign({}, values); }
};
tell('userAgentData', uaData);
})();)js")
        .arg(JsString(Host.toLower()), JsString(UserAgent), JsString(AppVersion), JsString(Platform), JsString(Vendor),
             JsString(ProductSub), JsString(Oscpu), Data);
}

TSignInAgentSetting TSignInAgentSetting::Read(const QString &Value)
{
    if (Value.isEmpty() || Value.size() > Longest)
        return {};
    if (Value.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return {TKind::Off, QString()};
    for (const QChar C : Value)
        if (C.unicode() < 0x20 || C.unicode() > 0x7e)
            return {};
    return {TKind::Custom, Value};
}

std::optional<TBrowserIdentity> TSignInAgentSetting::Identity() const
{
    switch (Kind) {
    case TKind::Off:
        return std::nullopt;
    case TKind::Custom:
        return TBrowserIdentity::From(UserAgent);
    case TKind::BuiltIn:
        break;
    }
    return TBrowserIdentity::From(QString::fromLatin1(MainstreamUserAgent));
}

bool TSignInAgentSetting::FitsClientHints() const
{
    const std::optional<TBrowserIdentity> Told = Identity();
    return !Told || !Told->Brands.isEmpty();
}
