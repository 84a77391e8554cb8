#!/bin/sh
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# make_nssdb.sh HOMEDIR CA_CRT
# Makes HOMEDIR/.pki/nssdb, the certificate store Chromium reads on Linux, trusting CA_CRT to identify
# web sites. An existing store is kept; a certificate of the same nickname is replaced.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 HOMEDIR CA_CRT" >&2
    exit 2
fi
db="$1/.pki/nssdb"
ca=$2
nick="postvane-test-ca"

[ -s "$ca" ] || { echo "$0: no certificate at $ca" >&2; exit 1; }
mkdir -p "$db"
chmod 700 "$1/.pki" "$db"
if [ ! -f "$db/cert9.db" ]; then
    certutil -N -d "sql:$db" --empty-password
fi
certutil -D -d "sql:$db" -n "$nick" >/dev/null 2>&1 || true
certutil -A -d "sql:$db" -n "$nick" -t "C,," -i "$ca"
