#pragma once

#include <QString>
#include <QUrl>

// The provider's addresses. The three hosts are build settings (POSTVANE_*_HOST in the top-level
// CMakeLists.txt, production names by default); scheme, paths and fragments are fixed.
namespace ServiceAddress {

inline QString MailHost() { return QStringLiteral(POSTVANE_MAIL_HOST); }
inline QString WebHost() { return QStringLiteral(POSTVANE_WEB_HOST); }
inline QString AccountHost() { return QStringLiteral(POSTVANE_ACCOUNT_HOST); }

inline QString Inbox() { return QStringLiteral("https://") + MailHost() + QStringLiteral("/mail/#inbox"); }
inline QString Feed() { return QStringLiteral("https://") + MailHost() + QStringLiteral("/mail/feed/atom"); }
inline QString Calendar() { return QStringLiteral("https://") + WebHost() + QStringLiteral("/calendar/render"); }
inline QString Contacts() { return QStringLiteral("https://") + WebHost() + QStringLiteral("/contacts_v1/#contacts"); }
inline QString Tasks() { return QStringLiteral("https://") + MailHost() + QStringLiteral("/tasks/ig"); }
// Compared with, never loaded: a pane whose address begins with it was sent to sign in.
inline QString SignInOrigin() { return QStringLiteral("https://") + AccountHost(); }

// The longest mailto: address Compose takes: room for many recipients and a long body, and still an
// address every server along the way accepts once escaped.
inline constexpr qsizetype MaxMailtoLength = 8000;

// The mail application's compose view for a mailto: address (as a desktop or a page hands it over), the
// whole address escaped into the "url" parameter. Empty when Mailto is not a well-formed mailto: address:
// another scheme, a control character, a broken %-escape, an undecodable character, or longer than
// MaxMailtoLength.
inline QString Compose(const QString &Mailto)
{
    if (Mailto.size() > MaxMailtoLength || !Mailto.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return QString();
    const auto IsHexDigit = [](QChar C) { return C.isDigit() || (C.toLower() >= u'a' && C.toLower() <= u'f'); };
    for (qsizetype I = 0; I < Mailto.size(); ++I) {
        const QChar C = Mailto[I];
        // C0 and C1 controls and DEL; U+FFFD stands for bytes that were not text in the first place.
        if (C.category() == QChar::Other_Control || C == QChar::ReplacementCharacter)
            return QString();
        if (C == u'%' && !(I + 2 < Mailto.size() && IsHexDigit(Mailto[I + 1]) && IsHexDigit(Mailto[I + 2])))
            return QString();
    }
    return QStringLiteral("https://") + MailHost() + QStringLiteral("/mail/?extsrc=mailto&url=")
        + QString::fromLatin1(QUrl::toPercentEncoding(Mailto));
}

} // namespace ServiceAddress
