#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# The unit tests (label "unit": the libraries, and the window on its scripted fake panes) built with
# AddressSanitizer, UndefinedBehaviorSanitizer and leak detection, in build-asan, and run there. The real
# engine is not among them: Chromium does not run under the sanitizers. Only the unit tests' targets are
# built, with the release's own compiler (gcc), through ccache when it is there. Extra arguments go to ctest
# (e.g. -R tst_inifile). What a sanitizer reports fails the test that made it; the few findings that are not
# the program's are suppressed in scripts/sanitizers/*.supp, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build-asan
supp=$PWD/scripts/sanitizers
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DPOSTVANE_FUZZ=OFF >/dev/null

# The unit tests that are programs of the build (the licence check and the fake provider's own test are
# scripts, run by test.sh).
mapfile -t targets < <(comm -12 \
    <(ctest --test-dir "$build" --show-only=json-v1 -L unit |
        /usr/bin/python3 -c 'import json, sys; print("\n".join(t["name"] for t in json.load(sys.stdin)["tests"]))' | sort) \
    <(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_]*\): phony$/\1/p' | sort))
[ ${#targets[@]} -gt 0 ] || { echo "test-sanitizers: no unit tests found" >&2; exit 1; }
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
# Tests that bound a wait by what a user would bear allow for the sanitizers' slower code.
export POSTVANE_SANITIZERS=1
export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1"
pattern=$(IFS='|'; echo "^(${targets[*]})\$")
exec ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L unit -R "$pattern" "$@"
