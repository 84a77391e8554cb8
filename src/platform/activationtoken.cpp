// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/activationtoken.h"

#include <QLoggingCategory>
#include <QtGlobal>

#include <algorithm>

namespace {

constexpr const char *WaylandToken = "XDG_ACTIVATION_TOKEN";
constexpr const char *X11StartupId = "DESKTOP_STARTUP_ID";

Q_LOGGING_CATEGORY(lcActivation, "postvane.activation", QtWarningMsg)

} // namespace

QString ValidActivationToken(const QString &Token)
{
    const bool Valid = !Token.isEmpty() && Token.size() <= MaxActivationTokenLength &&
        std::all_of(Token.begin(), Token.end(), [](QChar C) { return C.unicode() >= 0x20 && C.unicode() <= 0x7E; });
    return Valid ? Token : QString();
}

QString StartActivationToken()
{
    // Read as bytes: anything beyond ASCII is no token, whatever the locale's encoding makes of it.
    const QByteArray Wayland = qgetenv(WaylandToken);
    const QByteArray Token = Wayland.isEmpty() ? qgetenv(X11StartupId) : Wayland;
    return Token.size() > MaxActivationTokenLength ? QString() : ValidActivationToken(QString::fromLatin1(Token));
}

void PrepareActivation(const QString &Token, const QString &PlatformName)
{
    const QString Valid = ValidActivationToken(Token);
    qCInfo(lcActivation, "raise on %s with activation token \"%s\"", qPrintable(PlatformName), qPrintable(Valid));
    if (!PlatformName.startsWith(QLatin1String("wayland")))
        return;
    if (Valid.isEmpty())
        qunsetenv(WaylandToken);
    else
        qputenv(WaylandToken, Valid.toLatin1());
}
