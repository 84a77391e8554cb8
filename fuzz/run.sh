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
# fuzz_signinidentity) for SECONDS (default 600) on $JOBS processes (default 1).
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

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target $targets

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
    "$build/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 $parallel \
        -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" $examples
done
