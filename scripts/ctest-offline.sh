#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs CTest on the built tree: brings up loopback (inside a fresh network namespace it starts down)
# and starts a virtual display when there is none. Called by test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
ip link set lo up 2>/dev/null || true
if [ -n "${POSTVANE_PRIVATE_TMP:-}" ]; then
    checkout=$PWD
    mount -t tmpfs -o mode=1777 postvane-tmp /tmp
    # A checkout that lives under /tmp is put back in its place, from the folder this shell still stands in.
    case "$checkout/" in
    /tmp/*)
        mkdir -p "$checkout"
        mount --no-canonicalize --bind "/proc/$$/cwd" "$checkout"
        ;;
    esac
    # A display from outside is out of reach from here: the tests get one of their own.
    unset DISPLAY
fi

if [ -z "${DISPLAY:-}" ]; then
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$display_file")"
fi
status=0
# A test that fails is run once more before it counts as failed: on two cores, with the engine drawing in software,
# a few end-to-end waits are sometimes missed under load (the compose view after the sign-in in tst_instance). The
# first failure's output stays in the log.
ctest --test-dir build --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@" || status=$?
if [ -d build-fuzz ] && [ $# -eq 0 ]; then
    ctest --test-dir build-fuzz --output-on-failure -j "$(nproc)" || status=$?
fi
exit $status
