// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>

// A property every input must keep: its failure ends the run, and libFuzzer keeps the input that broke it.
inline void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}
