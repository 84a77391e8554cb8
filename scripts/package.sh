#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/postvane_<version>_amd64.deb: installs what is needed, builds the
# installed program and every other file the install rules install in build/ (the Release build the
# tests use), and packs them with CPack from the project's install rules; the dependencies come from the
# binary (dpkg-shlibdeps). The package is reproducible: every time stamp in it is the last commit's time
# (SOURCE_DATE_EPOCH), so the same commit gives the same bytes in any folder. Install it with:
# sudo apt-get install ./build/postvane_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# A copy of the tree without its history (scripts/test-on.sh) brings the commit's time along instead.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
    echo "package: needs a git checkout (or SOURCE_DATE_EPOCH): the last commit's time dates everything in the package" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH
# The folders CPack makes become the package's: the same modes wherever it is built.
umask 022
# Everything the install rules install that the build makes: the program, its manual, its changelog and the
# spelling dictionaries.
bash scripts/build.sh --target postvane_install_files
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
package=build/postvane_${version}_$(dpkg --print-architecture).deb
rm -f "$package"
cpack --config build/CPackConfig.cmake -B build >build/cpack.log 2>&1 || { cat build/cpack.log >&2; exit 1; }
rm -rf build/_CPack_Packages
[ -f "$package" ] || { echo "package: CPack made no $package; see build/cpack.log" >&2; exit 1; }
echo "package: $package"
