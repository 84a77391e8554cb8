#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# The package command of the README on a fresh clone: a clone of the checkout (a copy of its files, less
# the build folders, where it has no history), in which `bash scripts/package.sh` must build everything
# that the install rules install. Then the package holds the program, its manual page and documentation,
# and every spelling dictionary the build makes. Usage: freshclone.sh CHECKOUT WORKFOLDER
set -euo pipefail
checkout=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
if git -C "$checkout" rev-parse --git-dir >/dev/null 2>&1; then
    git clone -q --no-hardlinks "$checkout" "$work/clone"
else
    # A tree without history (scripts/test-on.sh) names the commit's time in SOURCE_DATE_EPOCH.
    mkdir "$work/clone"
    tar -C "$checkout" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$work/clone" -xf -
fi
cd "$work/clone"
bash scripts/package.sh
deb=$(ls build/postvane_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/postvane ./usr/share/man/man1/postvane.1.gz ./usr/share/doc/postvane/copyright
    ./usr/share/doc/postvane/changelog.gz)
for dictionary in build/qtwebengine_dictionaries/*.bdic; do
    [ -e "$dictionary" ] && expected+=("./usr/share/postvane/qtwebengine_dictionaries/${dictionary##*/}")
done
status=0
for file in "${expected[@]}"; do
    grep -qxF "$file" <<<"$contents" || { echo "freshclone: $file is not in $deb" >&2; status=1; }
done
[ $status -eq 0 ] && rm -rf "$work"
echo "freshclone: $deb holds ${#expected[@]} expected files"
exit $status
