// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// The number of unread messages that a title of the mail page shows, as the provider writes it: the
// inbox's name (in the user's language, "Inbox", "Recibidos", "Safata d'entrada", ...) followed by the
// count in parentheses, then the rest of the title after " - ":
//   "Inbox (3) - someone@example.com - Mail"  -> 3
//   "Inbox (12,345) - ..."                    -> 12345 (digits grouped by threes with ",", ".", "'" or a
//                                                space, as the user's language writes them)
//   "Inbox - ..."                             -> 0     (no parentheses: nothing unread)
// Only the title's first part, before the first " - ", is read. Anything else there is unparsable and
// gives no count (nullopt): an empty title, parentheses with anything but such a number in them (or
// never closed), parentheses with no name before them, a count beyond the int range.
std::optional<int> UnreadCount(const QString &Title);
