#pragma once

#include "config/servicehosts.h"

#include <QString>

// The provider's addresses. The three hosts are build settings (POSTVANE_*_HOST in the top-level
// CMakeLists.txt, production names by default, generated into config/servicehosts.h); scheme, paths and
// fragments are fixed.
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

} // namespace ServiceAddress
