#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the source tree states its copyright and licence (the REUSE rules): `reuse lint` over a copy
# of the tree without what the build, the runs and Python leave in it, so that it gives the same answer in a
# checkout and in an exported tree without git (the Debian 13 root's copy).
set -euo pipefail
source=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$source" --exclude=./.git --exclude='./build' --exclude='./build-*' --exclude=./run \
    --exclude=__pycache__ --exclude='*.tmp' -cf - . | tar -C "$copy" -xf -
cd "$copy"
reuse lint
