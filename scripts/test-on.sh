#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command (scripts/test.sh: build, unit, end-to-end and fuzz tests) on another Debian
# release, in a root of its own made with mmdebstrap from Debian's archive. What is tested is this checkout's
# committed HEAD, copied fresh into the root: uncommitted changes and this checkout's build folders stay out.
#
#   bash scripts/test-on.sh debian13 [ctest arguments]     (also: debian12)
#   bash scripts/test-on.sh debian13 --bench [bench arguments]
#   bash scripts/test-on.sh debian13 --soak [soak arguments]
#
# --bench runs the benchmark (bench/run.sh) in the root instead of the tests, and copies its results out to
# bench/results/<release>.md, .csv, .svg and -startup.svg. --soak runs the soak (bench/soak.sh) there instead, and
# copies its results out to bench/results/soak-<release>.md, .csv and its charts (soak-<release>-*.svg).
#
# Runs as root. The root is kept in $POSTVANE_ROOTS (default /var/cache/postvane-roots) and reused by the next
# run; a root whose making did not finish is made again. Inside, test.sh runs as it does on a machine of that
# release: it installs what is missing with apt-get (the root reaches Debian's archive through the host's
# resolver), then runs the tests in a loopback-only network namespace on a virtual display of its own.
set -euo pipefail
# Ctrl+C or a termination ends the run once the step under way is over (apt-get finishes what it installs);
# a root left half made is not marked ready, so the next run makes it again.
trap 'echo "test-on: interrupted" >&2; exit 130' INT TERM

usage() { echo "usage: $0 debian12|debian13 [--bench|--soak] [ctest, bench or soak arguments]" >&2; exit 2; }
[ $# -ge 1 ] || usage
release=$1
shift
bench=
soak=
if [ "${1:-}" = --bench ]; then
    bench=1
    shift
elif [ "${1:-}" = --soak ]; then
    soak=1
    shift
fi
case "$release" in
    debian12) suite=bookworm ;;
    debian13) suite=trixie ;;
    *) usage ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "test-on: needs root (chroot, mounts, apt-get in the root)" >&2; exit 2; }

checkout=$(cd "$(dirname "$0")/.." && pwd)
roots=${POSTVANE_ROOTS:-/var/cache/postvane-roots}
root=$roots/$release
# The root comes from the archive this machine's own apt uses: the entries for its release and for its
# security updates (POSTVANE_DEBIAN_MIRROR and POSTVANE_DEBIAN_SECURITY name others).
host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
apt_entries() {
    # "URI SUITE" for every entry of the host's apt sources, one-line and deb822 formats alike.
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ } print $i, $(i + 1) }'
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '/^URIs:/ { u = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) print u, $i } /^$/ { u = "" }' "$f"
    done
}
archive_for() { apt_entries | awk -v s="$1" '$2 == s { print $1; exit }'; }
mirror=${POSTVANE_DEBIAN_MIRROR:-$(archive_for "$host_suite")}
security=${POSTVANE_DEBIAN_SECURITY:-$(archive_for "$host_suite-security")}
if [ -z "$mirror" ] || [ -z "$security" ]; then
    echo "test-on: no Debian archive found in this machine's apt sources; set POSTVANE_DEBIAN_MIRROR and" \
        "POSTVANE_DEBIAN_SECURITY" >&2
    exit 2
fi
# What the root is made from: a root made from anything else is made again.
recipe="mmdebstrap --variant=apt $suite (main, updates, security)"

if ! command -v mmdebstrap >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    # Another apt-get at work on the machine (the tests' own set-up, in CI) is waited for.
    apt=(apt-get -o DPkg::Lock::Timeout=600)
    "${apt[@]}" install -y --no-install-recommends mmdebstrap ||
        { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends mmdebstrap; }
fi

mkdir -p "$roots"
# One run at a time per root: a second run waits for the first.
exec 9>"$roots/$release.lock"
flock 9

# Runs a command chrooted into $1, with /proc, /sys, /dev, /dev/pts and /dev/shm mounted in a mount namespace
# of its own: the host never sees the mounts, and they end with the command however it ends.
in_root_script='
set -euo pipefail
dir=$1
shift
cleanup() {
    # Whatever the command left running in the root goes first, then the mounts, innermost first.
    local proc mnt
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" != "$dir" ] || kill -9 "${proc#/proc/}" 2>/dev/null || true
    done
    for mnt in dev/shm dev/pts dev sys proc; do
        if mountpoint -q "$dir/$mnt"; then umount "$dir/$mnt" 2>/dev/null || umount -l "$dir/$mnt"; fi
    done
}
trap cleanup EXIT
mount -t proc proc "$dir/proc"
mount -o bind,ro /sys "$dir/sys"
mount --bind /dev "$dir/dev"
mount --bind /dev/pts "$dir/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$dir/dev/shm"
chroot "$dir" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive "$@"
'
in_root() {
    cp -L /etc/resolv.conf "$1/etc/resolv.conf"
    unshare --mount --propagation private -- bash -c "$in_root_script" in_root "$@" </dev/null
}

ready_file=$root.ready
if [ ! -f "$ready_file" ] || [ "$(cat "$ready_file")" != "$recipe" ]; then
    echo "test-on: making a $suite root in $root"
    rm -f "$ready_file"
    # --one-file-system: a mount left inside a half-made root (there should be none) is never descended into.
    rm -rf --one-file-system "$root" "$root.new"
    mmdebstrap --variant=apt "$suite" "$root.new" \
        "deb $mirror $suite main" "deb $mirror $suite-updates main" \
        "deb $security $suite-security main"
    # The project's own install step brings the rest, as on a fresh machine of that release.
    mkdir -p "$root.new/tmp/postvane-setup"
    git -C "$checkout" show HEAD:scripts/setup.sh >"$root.new/tmp/postvane-setup/setup.sh"
    in_root "$root.new" bash /tmp/postvane-setup/setup.sh
    rm -rf "$root.new/tmp/postvane-setup"
    mv "$root.new" "$root"
    echo "$recipe" >"$ready_file"
fi

# A fresh copy of the committed tree for every run.
work=$root/root/postvane
rm -rf --one-file-system "$work"
mkdir -p "$work"
git -C "$checkout" archive --format=tar HEAD | tar -x -C "$work"

qt=$(chroot "$root" dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo unknown)
echo "test-on: $release ($suite), Qt ${qt%%+*}, commit $(git -C "$checkout" rev-parse --short HEAD)"
status=0
if [ -n "$bench" ]; then
    in_root "$root" bash -c 'dpkg --configure -a && cd /root/postvane && bash bench/run.sh "$@"' run.sh "$@" ||
        status=$?
    if [ $status -eq 0 ]; then
        cp "$work/bench/results/latest.md" "$checkout/bench/results/$release.md"
        cp "$work/bench/results/latest.csv" "$checkout/bench/results/$release.csv"
        for drawn in "" -startup; do
            if [ -f "$work/bench/results/latest$drawn.svg" ]; then
                cp "$work/bench/results/latest$drawn.svg" "$checkout/bench/results/$release$drawn.svg"
            fi
        done
        echo "test-on: the benchmark's results are in bench/results/$release.md"
    fi
    exit $status
fi
if [ -n "$soak" ]; then
    in_root "$root" bash -c 'dpkg --configure -a && cd /root/postvane && bash bench/soak.sh "$@"' soak.sh "$@" ||
        status=$?
    # The results are copied out whatever the goals' outcome: a soak that found something is worth reading.
    found=
    for file in "$work"/bench/results/soak-"$release"*; do
        [ -f "$file" ] || continue
        cp "$file" "$checkout/bench/results/"
        found=1
    done
    [ -z "$found" ] || echo "test-on: the soak's results are in bench/results/soak-$release.md"
    exit $status
fi
# An earlier run cut off during an install leaves dpkg half done; finishing it first keeps reuse safe.
# The copy has no history: the package takes the commit's time from here.
in_root "$root" env SOURCE_DATE_EPOCH="$(git -C "$checkout" log -1 --format=%ct)" \
    bash -c 'dpkg --configure -a && cd /root/postvane && bash scripts/test.sh "$@"' test.sh "$@" ||
    status=$?
if [ $status -eq 0 ]; then
    echo "test-on: $release passed"
else
    echo "test-on: $release FAILED (exit $status)"
fi
exit $status
