#!/bin/sh
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Longer fuzzing of the parsers that read outside input (fuzz/CMakeLists.txt lists them).
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#
# Builds the fuzz targets alone (cmake -S fuzz) with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into $BUILD_DIR (default: build-fuzz beside this folder), then runs each TARGET (default: all of them,
# fuzz_inifile fuzz_splitparams fuzz_versionrecord fuzz_commandline fuzz_request fuzz_unreadcount
# fuzz_signinidentity) for SECONDS (default 600) on $JOBS processes (default 1), or until it has run $RUNS
# inputs when that comes first (default: no limit). $AT_ONCE targets run at the same time (default 1); when
# more than one, each one's output goes to $BUILD_DIR/logs/<target>.log instead of the terminal.
# What a run finds is kept in $BUILD_DIR/corpus/<target> for the next run; the example inputs in
# fuzz/corpus/<name> are read but never changed. An input that fails is saved as
# $BUILD_DIR/artifacts/<target>-crash-... and the script stops with a non-zero status; reproduce it with
# $BUILD_DIR/<target> <that file>. Needs clang, cmake, ninja and the Qt 6 Core development files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-fuzz_inifile fuzz_splitparams fuzz_versionrecord fuzz_commandline fuzz_request fuzz_unreadcount fuzz_signinidentity}
build=${BUILD_DIR:-$here/../build-fuzz}
jobs=${JOBS:-1}
runs=${RUNS:--1}
at_once=${AT_ONCE:-1}

if [ -z "${POSTVANE_FUZZ_BUILT:-}" ]; then
    CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    # shellcheck disable=SC2086
    cmake --build "$build" --target $targets
fi

if [ "$at_once" -gt 1 ]; then
    # One run of this script per target, built already, AT_ONCE of them at a time; xargs ends non-zero
    # when any of them did.
    mkdir -p "$build/logs"
    # shellcheck disable=SC2086
    printf '%s\n' $targets | POSTVANE_FUZZ_BUILT=1 AT_ONCE=1 xargs -P "$at_once" -I '{}' \
        sh -c 'echo "== {}: started"; "$0" "$1" {} >"$2/logs/{}.log" 2>&1; rc=$?; echo "== {}: ended ($rc)"; exit $rc' \
        "$0" "$seconds" "$build"
    exit
fi

for target in $targets; do
    name=${target#fuzz_}
    examples=
    [ -d "$here/corpus/$name" ] && examples="$here/corpus/$name"
    mkdir -p "$build/corpus/$target" "$build/artifacts"
    echo "== $target: $seconds s"
    parallel=
    # With -jobs, libFuzzer runs workers in the background and logs to fuzz-N.log in the current folder.
    [ "$jobs" -gt 1 ] && parallel="-jobs=$jobs -workers=$jobs"
    # shellcheck disable=SC2086
    "$build/$target" -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=2048 -print_final_stats=1 $parallel \
        -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" $examples
done
