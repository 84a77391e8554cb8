// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// An account: the default one, which is the program's first and keeps today's folders, or one the user
// named with "--account NAME". Each has its own engine profile (cookies, cache) and its own settings file
// for the window's placement and zoom; the program-wide switches stay in the default account's file.
struct TAccount
{
    // Empty for the default account.
    QString Name;

    bool IsDefault() const { return Name.isEmpty(); }

    // The engine's cache folder, relative to the base folder (the working folder the program keeps its data
    // in): "cache" for the default account, "accounts/NAME/cache" for a named one.
    QString CacheFolder() const;
    // The account's settings file beside the default account's DefaultIni: DefaultIni itself, or the file
    // named after it with "-NAME" added to its base name ("pv.ini" -> "pv-NAME.ini").
    QString IniPath(const QString &DefaultIni) const;

    friend bool operator==(const TAccount &A, const TAccount &B) { return A.Name == B.Name; }
    friend bool operator!=(const TAccount &A, const TAccount &B) { return !(A == B); }
};

// The longest account name.
inline constexpr int MaxAccountNameLength = 32;
// Whether Name may name an account: 1 to MaxAccountNameLength characters, each an ASCII letter or digit,
// '-' or '_'. So a name is never a path, never hidden, never an option's value in disguise ("..", "a/b").
bool ValidAccountName(const QString &Name);

// The folder, relative to the base folder, that holds the named accounts' folders.
inline const QString AccountsFolderName = QStringLiteral("accounts");
