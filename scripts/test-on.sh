#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh: build, unit, end-to-end and fuzz tests) on another Debian
# release, in a root of its own made with mmdebstrap from Debian's archive. What is tested is this checkout's
# committed HEAD, copied fresh into the root: uncommitted changes and this checkout's build folders stay out.
#
#   bash scripts/test-on.sh debian13 [ctest arguments]     (also: debian12)
#
# Runs as root. The root is kept in $POSTVANE_ROOTS (default /var/cache/postvane-roots) and reused by the next
# run; a root whose making did not finish is made again. Inside, test.sh runs as it does on a machine of that
# release: it installs what is missing with apt-get (the root reaches Debian's archive through the host's
# resolver), then runs the tests in a loopback-only network namespace on a virtual display of its own.
set -euo pipefail
# Ctrl+C or a termination ends the run once the step under way is over (apt-get finishes what it installs);
# a root left half made is not marked ready, so the next run makes it again.
trap 'echo "test-on: interrupted" >&2; exit 130' INT TERM

usage() { echo "usage: $0 debian12|debian13 [ctest arguments]" >&2; exit 2; }
[ $# -ge 1 ] || usage
release=$1
shift
case "$release" in
    debian12) suite=bookworm ;;
    debian13) suite=trixie ;;
    *) usage ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "test-on: needs root (chroot, mounts, apt-get in the root)" >&2; exit 2; }

checkout=$(cd "$(dirname "$0")/.." && pwd)
roots=${POSTVANE_ROOTS:-/var/cache/postvane-roots}
root=$roots/$release
mirror=http://deb.debian.org/debian
# What the root is made from: a root made from anything else is made again.
recipe="mmdebstrap --variant=apt $suite (main, updates, security)"

if ! command -v mmdebstrap >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends mmdebstrap ||
        { apt-get update && apt-get install -y --no-install-recommends mmdebstrap; }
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
        "deb http://deb.debian.org/debian-security $suite-security main"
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
# An earlier run cut off during an install leaves dpkg half done; finishing it first keeps reuse safe.
in_root "$root" bash -c 'dpkg --configure -a && cd /root/postvane && bash scripts/test.sh "$@"' test.sh "$@" ||
    status=$?
if [ $status -eq 0 ]; then
    echo "test-on: $release passed"
else
    echo "test-on: $release FAILED (exit $status)"
fi
exit $status
