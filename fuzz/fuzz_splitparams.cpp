// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// SplitUrlParams and ParamValue on arbitrary addresses: the pieces joined with "?" before the second and
// "&" before every later one give the address back; ParamValue finds the first entry carrying the name.
#include "fuzzcheck.h"
#include "util/utilitats.h"

#include <cstdlib>

namespace {

QString ExpectedValue(const QStringList &List, const QString &Name)
{
    for (const QString &Entry : List) {
        const qsizetype Eq = Entry.indexOf(QLatin1Char('='));
        if (Eq >= 0 && QStringView(Entry).left(Eq).compare(Name, Qt::CaseInsensitive) == 0)
            return Entry.sliced(Eq + 1);
    }
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString Url = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    SplitUrlParams(Url, nullptr);

    QStringList List{QStringLiteral("left over")};
    SplitUrlParams(Url, &List);
    Check(!List.isEmpty());
    QString Joined = List.front();
    for (qsizetype I = 1; I < List.size(); ++I)
        Joined += (I == 1 ? QLatin1Char('?') : QLatin1Char('&')) + List[I];
    Check(Joined == Url);
    Check(List.size() > 1 || !Url.contains(QLatin1Char('?')));
    if (List.size() > 1)
        Check(!List.front().contains(QLatin1Char('?')));
    for (qsizetype I = 1; I < List.size(); ++I)
        Check(!List[I].contains(QLatin1Char('&')));

    // The name looked for: the marker's, and one taken from the address itself.
    const QString FromUrl = List.back().section(QLatin1Char('='), 0, 0);
    for (const QString &Name : {QStringLiteral("shva"), FromUrl})
        Check(ParamValue(List, Name) == ExpectedValue(List, Name));
    return 0;
}
