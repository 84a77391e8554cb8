#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test of TORVEN Postvane with CTest. The tests run in a network
# namespace of their own where only loopback exists (when the machine allows one), on a virtual display
# (Xvfb) when there is no display. Extra arguments go to ctest (e.g. -L unit, -R tst_window).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# The package test installs the package this makes (as root; it is skipped otherwise).
bash scripts/package.sh
# The fuzz targets need clang; a short run of each is part of the tests.
CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz

if [ -z "${POSTVANE_NO_NETNS:-}" ] && unshare -n true 2>/dev/null; then
    # A mount namespace too, when the machine allows one: the tests get a /tmp of their own, so that their
    # virtual displays and temporary files never meet those of another run on the same machine.
    if unshare -n -m true 2>/dev/null; then
        exec unshare -n -m env POSTVANE_PRIVATE_TMP=1 bash scripts/ctest-offline.sh "$@"
    fi
    exec unshare -n bash scripts/ctest-offline.sh "$@"
fi
echo "test: no network namespace here; the tests still reach only loopback through the engine's host rules" >&2
exec bash scripts/ctest-offline.sh "$@"
