#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the package is reproducible: clones the last commit twice, into two folders of different
# names and depths, builds the package in each from scratch (without the compiler cache, so that each
# build really compiles), and compares the two packages byte for byte. Takes two full builds (about
# 15 minutes on 2 cores). Usage: scripts/check-reproducible.sh [WORKFOLDER] (default: a temporary one).
set -euo pipefail
cd "$(dirname "$0")/.."
work=${1:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work/one" "$work/second/two"
git clone -q --no-hardlinks . "$work/one"
git clone -q --no-hardlinks . "$work/second/two"
for tree in "$work/one" "$work/second/two"; do
    echo "reproducible: building in $tree" >&2
    (cd "$tree" && CCACHE_DISABLE=1 bash scripts/package.sh >/dev/null)
done
a=$(ls "$work"/one/build/postvane_*.deb)
b=$(ls "$work"/second/two/build/postvane_*.deb)
if cmp -s "$a" "$b"; then
    echo "reproducible: the two packages are identical ($(sha256sum <"$a" | cut -c1-16)…, $(stat -c %s "$a") bytes)"
    exit 0
fi
echo "reproducible: the packages differ:" >&2
for deb in "$a" "$b"; do
    mkdir -p "$deb.x" && dpkg-deb -R "$deb" "$deb.x"
done
diff -r "$a.x" "$b.x" >&2 || true
exit 1
