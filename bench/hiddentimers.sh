#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# What keeping the hidden pages' timers costs while the program idles: the benchmark's program side
# (bench/bench.py --only ours, heavy pages, no day, no second account) measured over an idle window that
# starts SETTLE seconds after all four applications loaded, when the hidden calendar has been hidden for
# longer than the engine's grace before it throttles hidden pages (five minutes on Qt 6.4), and the
# contacts and tasks panes have rested (the benchmark's rest delay is one minute). "kept" is the program as it
# is; "throttled" gives the engine its own throttling back (--enable-features=IntensiveWakeUpThrottling,
# which the program then leaves as it is). The two alternate, ROUNDS times each.
#
#   bash bench/hiddentimers.sh [ROUNDS] [SETTLE] [IDLE]     (defaults 2, 330, 60: about 30 minutes)
#
# Prints each run's idle CPU (all processes, and the program's own) and keeps the runs' tables and figures in
# build/bench/hiddentimers.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-2}
settle=${2:-330}
idle=${3:-60}
out=build/bench/hiddentimers
mkdir -p "$out"
bash scripts/build.sh --target postvane
run() {
    if [ -z "${POSTVANE_NO_NETNS:-}" ] && unshare -n true 2>/dev/null; then
        unshare -n bash -c 'ip link set lo up && exec /usr/bin/python3 bench/bench.py "$@"' bench "$@"
    else
        /usr/bin/python3 bench/bench.py "$@"
    fi
}
for round in $(seq "$rounds"); do
    for variant in kept throttled; do
        flags=()
        [ "$variant" = throttled ] && flags=(--our-flags=--enable-features=IntensiveWakeUpThrottling)
        run --only ours --pairs 1 --no-day --no-second --settle "$settle" --idle "$idle" --out "$out" \
            --name "$variant-$round" "${flags[@]}" >/dev/null
        /usr/bin/python3 - "$out/$variant-$round.csv" "$variant" "$round" <<'PY'
import csv, sys
row = next(csv.DictReader(open(sys.argv[1])))
print("hiddentimers: %s, round %s: idle CPU %.2f %% of a core (the program's own process %.2f %%), %.2f wake-ups/s"
      % (sys.argv[2], sys.argv[3], float(row["idle_cpu_pct"]), float(row["idle_cpu_root_pct"]),
         float(row["main_wakeups_per_s"])))
PY
    done
done
