#!/bin/sh
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# The long fuzzing run: every fuzz target, one after the other, for SECONDS each (default 7200, two hours).
#
#   fuzz/long.sh [SECONDS]
#
# What fuzz/run.sh does (build, corpus kept in build-fuzz/corpus, a failing input saved under
# build-fuzz/artifacts and the run stopped), for all its targets; $JOBS and $BUILD_DIR as there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/run.sh" "${1:-7200}"
