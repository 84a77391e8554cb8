// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/utilitats.h"

// Cuts an address into a list and looks values up in it: "a?x=1&y=2" gives "a", "x=1", "y=2",
// where ParamValue finds "2" for "Y".
void SplitUrlParams(const QString &Url, QStringList *List)
{
    if (!List)
        return;
    List->clear();
    QString Rest = Url;
    qsizetype P = Rest.indexOf(QLatin1Char('?'));
    while (P >= 0) {
        List->append(Rest.left(P));
        Rest = Rest.mid(P + 1);
        P = Rest.indexOf(QLatin1Char('&'));
    }
    // Appended even when empty, so the list ends up with at least one entry.
    List->append(Rest);
}

QString ParamValue(const QStringList &List, const QString &Name)
{
    for (const QString &Entry : List) {
        const qsizetype Eq = Entry.indexOf(QLatin1Char('='));
        if (Eq >= 0 && Entry.left(Eq).compare(Name, Qt::CaseInsensitive) == 0)
            return Entry.mid(Eq + 1);
    }
    return {};
}
