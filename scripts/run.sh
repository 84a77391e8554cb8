#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts TORVEN Postvane. The program keeps its browser cache and cookies in
# run/cache, and its window placement in build/postvane.ini (or in ~/.config/TORVEN Postvane/pv.ini
# when that folder exists).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target postvane

# The engine refuses to run as root with its sandbox on.
if [ "$(id -u)" -eq 0 ]; then
    echo "run: running as root: the browser engine's sandbox is switched off" >&2
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
mkdir -p run
cd run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display: starting on a virtual one (Xvfb); scripts/demo.sh shows the program at work" >&2
    exec xvfb-run -a -s "-screen 0 1280x800x24" ../build/postvane
fi
exec ../build/postvane
