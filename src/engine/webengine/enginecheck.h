// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the engine needs on disk before it can start: its helper process and its resources. Returns a
// description of what is missing, or an empty string when everything is in place. The engine itself
// aborts the whole process when these are missing, so they are checked first.
QString MissingEngineParts();
