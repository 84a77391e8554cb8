// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Helper routines that do not belong to the main window.

// Splits an address into its parts: the text before the first "?", then every parameter up to the next
// "&". Only the first split is made at "?"; the fragment stays attached to the last entry. Leaves an
// absent list alone.
void SplitUrlParams(const QString &Url, QStringList *List);

// The value of parameter Name in a list made by SplitUrlParams: the text after the first "=" of the first
// entry whose text before that "=" equals Name without regard to letter case; empty if there is none.
QString ParamValue(const QStringList &List, const QString &Name);

// The version of the running executable, read from the version record embedded in its file, as
// "major.minor.release.build"; empty when the file carries no record.
QString GetAppVersion();
