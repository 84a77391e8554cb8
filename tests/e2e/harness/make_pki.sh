#!/bin/sh
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# make_pki.sh OUTDIR HOST...
# A throw-away certificate authority (ca.crt, ca.key) and a server certificate (server.crt, server.key)
# naming every HOST as a subject alternative name, valid for a few days. A complete OUTDIR made for the
# same names and still valid for an hour is reused as it is.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 OUTDIR HOST..." >&2
    exit 2
fi
out=$1
shift

names=$(printf '%s\n' "$@")
san=""
for host in "$@"; do
    case $host in
        "" | -* | *[!A-Za-z0-9.-]*) echo "$0: not a host name: '$host'" >&2; exit 2 ;;
        *[!0-9.]*) entry="DNS:$host" ;;
        *) entry="IP:$host" ;;
    esac
    san="${san:+$san,}$entry"
done

complete() {
    for f in ca.crt ca.key server.crt server.key hosts; do
        [ -s "$out/$f" ] || return 1
    done
    [ "$(cat "$out/hosts")" = "$names" ] || return 1
    openssl x509 -in "$out/server.crt" -noout -checkend 3600 >/dev/null 2>&1 || return 1
    openssl x509 -in "$out/ca.crt" -noout -checkend 3600 >/dev/null 2>&1 || return 1
}

if complete; then
    exit 0
fi

mkdir -p "$out"
# Test executables sharing one folder must not mix one run's key with another's certificate.
exec 9>"$out/.lock"
flock 9
if complete; then
    exit 0
fi
work=$(mktemp -d "$out/.make_pki.XXXXXX")
trap 'rm -rf "$work"' EXIT

quietly() {
    "$@" >>"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
}

quietly openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3 \
    -keyout "$work/ca.key" -out "$work/ca.crt" -subj "/O=Postvane tests/CN=Postvane test CA" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign"

quietly openssl req -newkey rsa:2048 -nodes -sha256 \
    -keyout "$work/server.key" -out "$work/server.csr" -subj "/O=Postvane tests/CN=$1"

cat > "$work/ext.cnf" <<EXT
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=$san
EXT

quietly openssl x509 -req -sha256 -days 3 -in "$work/server.csr" -CA "$work/ca.crt" -CAkey "$work/ca.key" \
    -set_serial "0x$(openssl rand -hex 8)" -extfile "$work/ext.cnf" -out "$work/server.crt"

printf '%s\n' "$names" > "$work/hosts"
chmod 600 "$work/ca.key" "$work/server.key"
# The file naming the hosts goes last, so that an interrupted run never looks complete.
rm -f "$out/hosts"
for f in ca.key ca.crt server.key server.crt hosts; do
    mv -f "$work/$f" "$out/$f"
done
