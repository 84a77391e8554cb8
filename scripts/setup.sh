#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package TORVEN Postvane needs to build, run and test. Safe to run again: it
# installs only what is missing, and refreshes the package lists only when it has to. Runs as root
# (or through sudo).
set -euo pipefail

packages=(
    # build (qt6-svg-dev: the picture tool draws the scalable icon, the install test reads it)
    cmake ninja-build g++ qt6-base-dev qt6-webengine-dev qt6-svg-dev
    # spelling dictionaries, converted to the engine's format at build time
    qt6-webengine-dev-tools hunspell-es hunspell-ca hunspell-en-us
    # translations: lrelease and lupdate (qt6-l10n-tools) with their CMake functions (qt6-tools-dev), and the
    # toolkit's own Spanish and Catalan texts for its dialogs and buttons
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    # package: dpkg-shlibdeps computes the package's dependencies (CPack finds the binaries with file);
    # the desktop entry's and the metainfo's validators, man to read the manual page back, and lintian,
    # which the package test runs on the package
    dpkg-dev file desktop-file-utils appstream man-db lintian
    # run: the engine's helper and resources come with qt6-webengine-dev's libraries
    fonts-dejavu-core
    # tests: a display without a screen, a window manager, window control, screenshots,
    # the fake provider (python3, openssl) and its trusted test CA (certutil),
    # a private session bus (dbus-daemon) and a desktop tray (trayer)
    xvfb xauth openbox xdotool wmctrl x11-utils imagemagick python3 openssl libnss3-tools iproute2
    # the tests' client of the engine's DevTools protocol (its virtual security keys)
    qt6-websockets-dev
    # printed pages read back as text; the fake logind on a private bus
    poppler-utils python3-dbus
    # the licence of every file (reuse lint)
    reuse
    dbus-daemon trayer
    # the toolkit's Wayland platform and a compositor with a headless back-end for the Wayland tests
    qt6-wayland weston
    # the desktop's accessibility bus and registry, read by the accessibility test as a screen reader reads them
    at-spi2-core
    # fuzzing: the release's default clang and its sanitizer and libFuzzer runtimes (clang 14 on
    # Debian 12, 19 on Debian 13)
    clang libclang-rt-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
# Fresh machines come with empty package lists; stale lists make installs fail. Either way: update, retry.
# Another apt-get at work on the machine (CI makes a Debian 13 root beside these tests) is waited for.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi
