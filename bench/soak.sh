#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# The soak run: a compressed week of the program without a restart (bench/soak.py; not part of the tests).
#   bash bench/soak.sh [--hours N] [--sample SECONDS] [--seed N] [--name NAME]
# Installs what it needs (the project's packages and Debian's python3-matplotlib for the charts), builds the
# program and the fake desktop in release mode, and runs bench/soak.py inside a network namespace where only
# loopback exists. Results: bench/results/soak-<release>.md (the table, also printed), .csv (the samples) and
# one .svg chart per figure. Default: one hour for the week; --hours 0.1 is a six-minute smoke check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if ! /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
    bash bench/install-missing.sh python3-matplotlib
fi
bash scripts/build.sh -j"${POSTVANE_BUILD_JOBS:-6}" --target postvane postvane_fakedesktop

# A /tmp of its own too, where the machine allows a mount namespace: the displays and sockets of other
# programs under test never meet the soak's.
if [ -z "${POSTVANE_NO_NETNS:-}" ] && unshare -n -m true 2>/dev/null; then
    exec unshare -n -m bash -c 'mount -t tmpfs -o mode=1777 soak-tmp /tmp && ip link set lo up &&
        exec /usr/bin/python3 bench/soak.py "$@"' soak "$@"
fi
if [ -z "${POSTVANE_NO_NETNS:-}" ] && unshare -n true 2>/dev/null; then
    exec unshare -n bash -c 'ip link set lo up && exec /usr/bin/python3 bench/soak.py "$@"' soak "$@"
fi
echo "soak: no network namespace here; the program still reaches only loopback through its host rules" >&2
exec /usr/bin/python3 bench/soak.py "$@"
