#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# The side-by-side benchmark: TORVEN Postvane against four Chromium app windows on the same pages.
#   bash bench/run.sh [--pairs N] [--idle SECONDS] [--settle SECONDS] [--our-flags="FLAGS"] [--only SIDE]
#                     [--cpus LIST] [--note TEXT]
# Installs what it needs (the project's packages and Debian's chromium), builds the program in release
# mode, and runs bench/bench.py inside a network namespace where only loopback exists (when the machine
# allows one). Results: bench/results/latest.md (the table, also printed), latest.csv (the raw figures),
# latest.svg and latest-startup.svg (the figures and the start-up breakdown drawn).
# Defaults: 5 pairs, 60 s idle window; about 25 minutes on 2 cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if ! command -v chromium >/dev/null; then
    bash bench/install-missing.sh chromium
fi
# The figures are drawn with Debian's matplotlib (bench/figures.py).
if ! /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
    bash bench/install-missing.sh python3-matplotlib
fi
bash scripts/build.sh --target postvane

if [ -z "${POSTVANE_NO_NETNS:-}" ] && unshare -n true 2>/dev/null; then
    exec unshare -n bash -c 'ip link set lo up && exec /usr/bin/python3 bench/bench.py "$@"' bench "$@"
fi
echo "bench: no network namespace here; both sides still reach only loopback through their host rules" >&2
exec /usr/bin/python3 bench/bench.py "$@"
