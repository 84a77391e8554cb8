#!/bin/sh
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# make_rogue_cert.sh OUTDIR HOST
# A self-signed certificate for HOST (rogue.crt, rogue.key): one that no test CA signed, for the tests
# that check that the panes refuse it. Reused while valid for another hour.
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 OUTDIR HOST" >&2
    exit 2
fi
out=$1
host=$2
case $host in
    "" | -* | *[!A-Za-z0-9.-]*) echo "$0: not a host name: '$host'" >&2; exit 2 ;;
esac
if [ -s "$out/rogue.key" ] && [ "$(cat "$out/rogue.host" 2>/dev/null)" = "$host" ] &&
    openssl x509 -in "$out/rogue.crt" -noout -checkend 3600 >/dev/null 2>&1; then
    exit 0
fi
mkdir -p "$out"
exec 9>"$out/.rogue.lock"
flock 9
work=$(mktemp -d "$out/.rogue.XXXXXX")
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3 -keyout "$work/rogue.key" -out "$work/rogue.crt" \
    -subj "/O=Nobody/CN=$host" -addext "subjectAltName=DNS:$host" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
chmod 600 "$work/rogue.key"
printf '%s\n' "$host" > "$work/rogue.host"
for f in rogue.key rogue.crt rogue.host; do
    mv -f "$work/$f" "$out/$f"
done
