// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/unreadcount.h"

#include <limits>

namespace {

bool IsGroupSeparator(QChar C)
{
    return C == QLatin1Char(',') || C == QLatin1Char('.') || C == QLatin1Char('\'') || C == QLatin1Char(' ') ||
        C == QChar(0x00A0) || C == QChar(0x202F) || C == QChar(0x2019);
}

// A count as the provider writes it: plain digits, or groups of three after the first group of one to
// three, all parted by the same separator.
std::optional<int> ParseCount(QStringView Text)
{
    if (Text.isEmpty())
        return std::nullopt;
    qint64 Value = 0;
    QChar Separator;
    int GroupLength = 0;
    bool Grouped = false;
    for (const QChar C : Text) {
        // Decimal digits of other scripts pass too; digitValue turns them into numbers.
        if (C.isDigit()) {
            Value = Value * 10 + C.digitValue();
            // Tested at each digit, so Value cannot overflow 64 bits, however long the text is.
            if (Value > std::numeric_limits<int>::max())
                return std::nullopt;
            ++GroupLength;
            continue;
        }
        // A separator closes the group before it: in "12,345" the comma comes at GroupLength 2 and
        // passes, while "1234,567" stops at 4 and "1,,234" at 0.
        if (!IsGroupSeparator(C) || GroupLength == 0 || (Grouped ? GroupLength != 3 : GroupLength > 3) ||
            (Grouped && C != Separator))
            return std::nullopt;
        Separator = C;
        Grouped = true;
        GroupLength = 0;
    }
    // No separator follows the last group to check it, so "1,23" and "1,234," are refused here,
    // while ungrouped "1234" passes.
    if (GroupLength == 0 || (Grouped && GroupLength != 3))
        return std::nullopt;
    return static_cast<int>(Value);
}

} // namespace

std::optional<int> UnreadCount(const QString &Title)
{
    const qsizetype End = Title.indexOf(QStringLiteral(" - "));
    const QStringView Head = QStringView(Title).left(End < 0 ? Title.size() : End).trimmed();
    if (Head.isEmpty())
        return std::nullopt;
    const qsizetype Open = Head.indexOf(QLatin1Char('('));
    if (Open < 0)
        return 0;
    const qsizetype Close = Head.indexOf(QLatin1Char(')'), Open);
    // A missing ")" has to be caught before sliced, which must not get a negative length; "Inbox
    // ()" goes on and ParseCount refuses the empty text.
    if (Head.left(Open).trimmed().isEmpty() || Close < 0)
        return std::nullopt;
    return ParseCount(Head.sliced(Open + 1, Close - Open - 1).trimmed());
}
