// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/account.h"

#include <QFileInfo>

bool ValidAccountName(const QString &Name)
{
    if (Name.isEmpty() || Name.size() > MaxAccountNameLength)
        return false;
    for (const QChar C : Name) {
        const char16_t U = C.unicode();
        const bool Allowed =
            (U >= u'a' && U <= u'z') || (U >= u'A' && U <= u'Z') || (U >= u'0' && U <= u'9') || U == u'-' || U == u'_';
        if (!Allowed)
            return false;
    }
    return true;
}

QString TAccount::CacheFolder() const
{
    return IsDefault() ? QStringLiteral("cache")
                       : AccountsFolderName + QLatin1Char('/') + Name + QStringLiteral("/cache");
}

QString TAccount::IniPath(const QString &DefaultIni) const
{
    if (IsDefault())
        return DefaultIni;
    const QFileInfo File(DefaultIni);
    const QString Base = File.completeBaseName() + QLatin1Char('-') + Name + QStringLiteral(".ini");
    const QString Folder = File.path();
    return Folder == QLatin1String(".") && !DefaultIni.startsWith(QLatin1String("./"))
        ? Base
        : Folder + QLatin1Char('/') + Base;
}
