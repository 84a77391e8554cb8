#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Debian packages the benchmark and the soak need beyond the project's own (scripts/setup.sh), as
# root or through sudo; the package lists are refreshed only when an install fails. Another apt-get at work on
# the machine is waited for.
#   bash bench/install-missing.sh PACKAGE...
set -euo pipefail
[ $# -gt 0 ] || exit 0
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" install -y --no-install-recommends "$@" || { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "$@"; }
