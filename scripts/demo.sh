#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows TORVEN Postvane at work without the real provider: starts the local fake of the provider (the one
# the tests use) and the program against it. The provider's host names are mapped to 127.0.0.1 inside the
# engine only, and a throw-away certificate authority is trusted in a temporary HOME, so nothing of the
# user's own setup is touched and nothing leaves the machine.
#
# With a display, the program opens there: sign in on the fake sign-in page, then use the menu; the demo
# ends when the window is closed. Without one, it runs on a virtual display, signs in, switches to the
# calendar, and leaves screenshots in build/demo/. "bash scripts/demo.sh dark" shows the dark look, chosen in
# the settings file of the temporary HOME.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target postvane

demo=$PWD/build/demo
hosts=(mail.google.com www.google.com accounts.google.com)
rm -rf "$demo/home" "$demo/run" "$demo/ready"
mkdir -p "$demo/home" "$demo/run"
if [ "${1:-}" = dark ]; then
    mkdir -p "$demo/home/.config/TORVEN Postvane"
    printf '[Appearance]\nColorScheme=dark\n' >"$demo/home/.config/TORVEN Postvane/pv.ini"
fi
bash tests/e2e/harness/make_pki.sh "$demo/pki" "${hosts[@]}" >/dev/null
bash tests/e2e/harness/make_nssdb.sh "$demo/home" "$demo/pki/ca.crt" >/dev/null

/usr/bin/python3 tests/e2e/harness/fakeprovider.py --cert "$demo/pki/server.crt" --key "$demo/pki/server.key" \
    --ready-file "$demo/ready" &
provider=$!
cleanup() {
    kill "$provider" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 150); do [ -s "$demo/ready" ] && break; sleep 0.1; done
read -r https_port control_port _ <"$demo/ready"
control() { /usr/bin/python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1]).read()" \
    "http://127.0.0.1:$control_port$1"; }

rules=""
for host in "${hosts[@]}"; do rules+="MAP $host 127.0.0.1:$https_port,"; done
export HOME=$demo/home
export QTWEBENGINE_CHROMIUM_FLAGS="--host-resolver-rules=\"${rules}MAP * ~NOTFOUND\" --disable-gpu"
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$demo/run"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "demo: the fake provider answers on 127.0.0.1:$https_port; sign in on its sign-in page"
    ../../postvane
    exit 0
fi

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")"
rm -f "$display_file"

../../postvane 2>/dev/null &
program=$!
shot() { sleep "$1"; import -window root -crop 1016x566+0+0 "$demo/$2"; echo "demo: $demo/$2"; }
window() { xdotool search --sync --name "$1" | head -n1; }

window "^TORVEN POSTVANE - Sign in - Fake Accounts$" >/dev/null
shot 1 1-signed-out.png
control /auto-signin?on=1
xdotool windowfocus "$(window '^TORVEN POSTVANE')"
xdotool key F5
window "^TORVEN POSTVANE - Inbox - Fake Mail$" >/dev/null
shot 2 2-signed-in.png
xdotool mousemove --window "$(window '^TORVEN POSTVANE')" 45 180 click 1
window "^TORVEN POSTVANE - Calendar - Fake$" >/dev/null
shot 1 3-calendar.png
kill -TERM "$program"
wait "$program"
