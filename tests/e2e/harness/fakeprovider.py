#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""A local HTTPS stand-in for the mail provider, for the end-to-end tests.

It answers under the provider's real host names (the browser maps them to 127.0.0.1 with
--host-resolver-rules) so that cookies, redirects and the sign-in origin behave as they do
against the real service, and it records every request so that tests can check what the
browser sent. Only the Python standard library is used.

HTTPS routes (by the Host header):
  MAIL  /mail/                 inbox when signed in, otherwise 302 to the sign-in page
  MAIL  /mail/?extsrc=mailto&url=U   "Compose - Fake Mail" for the mailto: address U (signed in),
                               otherwise 302 to the sign-in page, which comes back here
  MAIL  /mail/feed/atom        200 Atom when signed in, otherwise 401 with a Basic challenge
  MAIL  /tasks/ig              "Tasks - Fake"      (signed in) or 302 to the sign-in page
  WEB   /calendar/render       "Calendar - Fake"   (signed in) or 302 to the sign-in page; its field
                               "quick-add" has the focus and reports what it holds to /calendar/typed
  WEB   /calendar/typed?text=T the calendar field's report; 204
  WEB   /contacts_v1/          "Contacts - Fake"   (signed in) or 302 to the sign-in page
  MAIL  /mail/att/<name>?size=N[&cut=K][&delay_ms=D][&chunk=C]   an attachment (no session needed)
  MAIL  /mail/popup            a page opened by window.open / target=_blank
  MAIL  /mail/framed[?src=U]   a page with an iframe (default src /mail/frame-inner)
  MAIL  /mail/frame-inner      the iframe's page
  MAIL  /mail/slow?ms=N        answers after N ms
  MAIL  /mail/notified?permission=P   the inbox's report of the notification it raised on load; 204
  ACCOUNTS /ServiceLogin[?continue=U]   the sign-in page (button id "signin")
  ACCOUNTS POST /ServiceLogin/seen?d=JSON   the sign-in page's report of what its scripts read of the
                               browser (SEEN_SCRIPT), sent as a beacon as soon as the page is created; 204
  ACCOUNTS /ServiceLogin/key   the sign-in page with a security key: from a script run in the page,
                               pvKey('create' or 'get', options) asks the browser for a credential
                               (KEY_SCRIPT) and reports the outcome to /ServiceLogin/key/outcome
  ACCOUNTS POST /ServiceLogin/key/outcome?d=JSON   that report; 204
  ACCOUNTS POST /signin        creates a session, sets the cookie, 302 to continue
  ACCOUNTS /Logout[?continue=U]         drops the session and clears the cookie
  MAIL  /mail/links            links and buttons to pages elsewhere (the trusted-content tests)
  MAIL  /mail/redirect-out     302 to a page on the foreign host
  WEB   /url?q=U (or ?url=U)   the link redirector: 302 to U
  FOREIGN any path             a page of another site ("Elsewhere"); /ask-notifications asks for them
  ROGUE any path (--rogue-cert) a page served with a certificate the test CA did not sign
  any   /echo/headers          shows User-Agent and Accept-Language
  any   /bench/<file>          a file of --pages DIR, if given

With --heavy the four application addresses (inbox, calendar, contacts, tasks) serve pages of realistic
weight instead (heavypages.py, for the benchmark), and on every host:
  any   /heavy/<app>.js        the application's generated script
  any   /heavy/loaded?app=A&t=T   the page's report of its load event (T: its wall clock in ms); 204
  any   /heavy/shown?app=A&t=T    the page's report of its first frame after it became visible; 204

The four light application pages carry a notification hook for the tests (NOTIFY_SCRIPT): from a script
run in the page, pvNotify(title, body, tag) asks for the permission and raises a web notification,
pvCloseNotification(tag or title) closes it, and pvEvents lists what the page heard
("permission:granted", "show:<key>", "click:<key>", "close:<key>", "error:<key>").

Control routes (plain HTTP on a second port): /revoke, /reset, /clear-log, /log, /signin-cookie,
/attachment-sha256?name=..&size=N, /sessions, /auto-signin?on=1|0 (the sign-in page submits itself),
/inbox-popup?on=1|0 (the inbox opens /mail/popup in a new window once it has loaded),
/inbox-stall?ms=N (the inbox holds its load event for N ms with a picture that slow; 0 turns it off),
/unread?count=N (the inbox's title becomes "Inbox (N) - Fake Mail"; 0 gives back "Inbox - Fake Mail"),
/notify-on-load?title=T&body=B[&delay_ms=N] (the inbox raises that notification whenever it loads, or N ms
after that, and reports to /mail/notified; no title turns it off), /page-delay?ms=N (the four application
pages answer N ms late). /reset turns every switch from /auto-signin on off again.

The live inbox, for the soak run (bench/soak.py): while /live?on=1, the inbox asks every second for what
is new (LIVE_SCRIPT: GET /mail/live/poll?since=S&ev=E, not kept in the request log), sets its title to the
unread count and raises a web notification for each new mail, and reports what its notifications did
("made", "show", "click", "close", "error" with the mail's number; an event heard twice from a session counts
once). Controls: /push-mail?count=N (N new
mails, each one more unread), /read-mail?count=N (N fewer unread), /push-download?size=N (the next poll
opens an attachment of N bytes), /mailbox (JSON: mails, unread, the events by kind, the mails whose
notification was made but neither shown, closed nor failed, polls and the time of the last one made
signed in). /reset turns the live inbox off and forgets its mails.
"""

import argparse
import hashlib
import html
import http.server
import json
import mimetypes
import os
import posixpath
import secrets
import signal
import socket
import ssl
import sys
import threading
import time
import urllib.parse

import heavypages

COOKIE_NAME = "PVSID"
COOKIE_MAX_AGE = 30 * 24 * 3600
FEED_REALM = "New mail feed"
MAX_ATTACHMENT = 1 << 30
MAX_SLOW_MS = 120000
DEFAULT_ATTACHMENT_SIZE = 1024
DEFAULT_CHUNK = 65536
MAX_FORM = 1 << 20
LIVE_EVENTS = ("made", "show", "click", "close", "error")
MAX_PUSH = 100000


def attachment_bytes(name, start, end):
    """Bytes [start, end) of the attachment called name.

    The content is SHA-256(name as UTF-8 || block index as 8-byte big-endian) for block
    0, 1, 2, ..., concatenated, so that any test can compute it on its own.
    """
    key = name.encode("utf-8")
    out = bytearray()
    block = start // 32
    skip = start - block * 32
    while len(out) < (end - start) + skip:
        out += hashlib.sha256(key + block.to_bytes(8, "big")).digest()
        block += 1
    return bytes(out[skip:skip + (end - start)])


def attachment_sha256(name, size):
    digest = hashlib.sha256()
    pos = 0
    while pos < size:
        step = min(DEFAULT_CHUNK * 16, size - pos)
        digest.update(attachment_bytes(name, pos, pos + step))
        pos += step
    return digest.hexdigest()


def common_parent(hosts):
    """The longest common parent domain of the hosts, or '' when they share fewer than two labels."""
    split = [h.lower().split(".") for h in hosts]
    common = []
    for labels in zip(*(reversed(s) for s in split)):
        if any(label != labels[0] for label in labels):
            break
        common.append(labels[0])
    if len(common) < 2:
        return ""
    return ".".join(reversed(common))


def header_dict(headers):
    """Request headers by lower-case name, repeated headers joined with ", ", in arrival order."""
    return {k.lower(): ", ".join(headers.get_all(k)) for k in dict.fromkeys(headers.keys())}


# The tests' way to make a page raise and close web notifications (see the module's description).
NOTIFY_SCRIPT = """<script>
window.pvEvents = [];
window.pvShown = {};
window.pvNotify = function (title, body, tag) {
  Notification.requestPermission().then(function (permission) {
    pvEvents.push('permission:' + permission);
    if (permission !== 'granted') return;
    var key = tag || title;
    var n = new Notification(title, {body: body, tag: tag || ''});
    pvShown[key] = n;
    ['show', 'click', 'close', 'error'].forEach(function (type) {
      n.addEventListener(type, function () { pvEvents.push(type + ':' + key); });
    });
  });
  return true;
};
window.pvCloseNotification = function (key) {
  var n = pvShown[key];
  if (n) n.close();
  return !!n;
};
</script>"""


# What the sign-in page's scripts read of the browser, reported to /ServiceLogin/seen before anything else runs.
SEEN_SCRIPT = """<script>
(function () {
  var n = navigator, d = n.userAgentData;
  var seen = {userAgent: n.userAgent, appVersion: n.appVersion, platform: n.platform, vendor: n.vendor,
              productSub: n.productSub, oscpu: 'oscpu' in n ? n.oscpu : null, hasUserAgentData: 'userAgentData' in n,
              brands: d ? d.brands.map(function (b) { return b.brand + '/' + b.version; }) : null,
              mobile: d ? d.mobile : null, uaPlatform: d ? d.platform : null};
  navigator.sendBeacon('/ServiceLogin/seen?d=' + encodeURIComponent(JSON.stringify(seen)));
})();
</script>"""

# The security-key sign-in: pvKey(op, options) runs one ceremony, 'create' (registration) or 'get' (sign-in),
# and reports its outcome, as JSON, to /ServiceLogin/key/outcome?d=...: {op, ok, tag, and on success id (the
# credential's id, base64url), uv (the key verified the user), user (the account the key signed in, for 'get');
# on failure error (the DOMException's name) and message}. options: user (the account's name, for 'create'),
# uv ('required', 'preferred' or 'discouraged'), resident (a credential the key keeps, for 'create'), ids (the
# credentials allowed, base64url, for 'get'; none: those the key keeps), timeout (ms, 60000 by default), tag (given
# back in the report).
KEY_SCRIPT = """<script>
(function () {
  function b64(buffer) {
    var s = String.fromCharCode.apply(null, new Uint8Array(buffer));
    return btoa(s).replace(/\\+/g, '-').replace(/\\//g, '_').replace(/=+$/, '');
  }
  function bytes(text) {
    var s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(s, function (c) { return c.charCodeAt(0); });
  }
  function report(outcome) {
    window.pvKeyOutcome = outcome;
    navigator.sendBeacon('/ServiceLogin/key/outcome?d=' + encodeURIComponent(JSON.stringify(outcome)));
  }
  window.pvKey = function (op, o) {
    o = o || {};
    try {
      ask(op, o);
    } catch (e) {
      report({op: op, tag: o.tag || '', ok: false, error: e.name, message: e.message});
    }
    return true;
  };
  function ask(op, o) {
    var challenge = crypto.getRandomValues(new Uint8Array(32));
    var asked;
    if (op === 'create') {
      asked = navigator.credentials.create({publicKey: {
        rp: {id: location.hostname, name: 'Fake Accounts'},
        user: {id: new TextEncoder().encode(o.user), name: o.user, displayName: o.user},
        challenge: challenge,
        pubKeyCredParams: [{type: 'public-key', alg: -7}],
        authenticatorSelection: {residentKey: o.resident ? 'required' : 'discouraged',
                                 requireResidentKey: !!o.resident, userVerification: o.uv || 'discouraged'},
        timeout: o.timeout || 60000}});
    } else {
      asked = navigator.credentials.get({publicKey: {
        challenge: challenge, rpId: location.hostname, userVerification: o.uv || 'discouraged', timeout: o.timeout || 60000,
        allowCredentials: (o.ids || []).map(function (id) { return {type: 'public-key', id: bytes(id)}; })}});
    }
    window.pvKeyOutcome = null;
    asked.then(function (credential) {
      var r = credential.response;
      var data = new Uint8Array(op === 'create' ? r.getAuthenticatorData() : r.authenticatorData);
      report({op: op, tag: o.tag || '', ok: true, id: b64(credential.rawId), uv: (data[32] & 4) !== 0,
              user: op === 'get' && r.userHandle ? new TextDecoder().decode(r.userHandle) : null});
    }, function (e) {
      report({op: op, tag: o.tag || '', ok: false, error: e.name, message: e.message});
    });
  }
})();
</script>"""

# The pages' dark theme, as the provider's applications follow the user's colour scheme. Light pages are
# drawn as before: the rules apply only where the browser says the user prefers dark.
DARK_STYLE = ("<style>@media (prefers-color-scheme: dark) {"
              " html { background: #202124; color: #e8eaed; } a { color: #8ab4f8; } }</style>")

# While the provider is asked to (/scheme-reports on the control port), every page tells it whether its
# prefers-color-scheme query matches dark: once when it is parsed ("load") and at every change ("change"),
# as GET /scheme-report?dark=0|1&when=...&page=<its address>, which the request log keeps.
SCHEME_SCRIPT = """<script>(function () {
  var q = window.matchMedia('(prefers-color-scheme: dark)');
  function report(when) {
    fetch('/scheme-report?dark=' + (q.matches ? 1 : 0) + '&when=' + when +
          '&page=' + encodeURIComponent(location.href), {cache: 'no-store'}).catch(function () {});
  }
  report('load');
  if (q.addEventListener) q.addEventListener('change', function () { report('change'); });
})();</script>"""

# The calendar's field, focused as the page loads: what is typed into it reaches /calendar/typed.
QUICK_ADD = ("<input id=\"quick-add\" aria-label=\"Quick add\" autofocus oninput=\"fetch('/calendar/typed?text=' + "
             "encodeURIComponent(this.value), {cache: 'no-store'}).catch(function () {})\">")
# The live inbox (see the module's description). Its first poll asks from the mail the page was made at.
LIVE_SCRIPT = """<script>(function () {
  var since = %d, pending = [], open = {}, asking = false;
  var allowed = Notification.requestPermission();
  function note(kind, key) { pending.push(kind + ':' + key); }
  function raise(mail) {
    allowed.then(function () { make(mail); });
  }
  function make(mail) {
    var n;
    try {
      n = new Notification(mail.subject, {body: mail.from, tag: 'mail-' + mail.id});
    } catch (e) {
      note('error', mail.id);
      return;
    }
    note('made', mail.id);
    open[mail.id] = n;
    ['show', 'click', 'close', 'error'].forEach(function (type) {
      n.addEventListener(type, function () {
        note(type, mail.id);
        if (type === 'close' || type === 'error') delete open[mail.id];
      });
    });
  }
  function poll() {
    // One question at a time: a slow answer must not bring the same mails twice.
    if (asking) return;
    asking = true;
    var sent = pending.splice(0, 500);
    fetch('/mail/live/poll?since=' + since + '&ev=' + encodeURIComponent(sent.join(' ')), {cache: 'no-store'})
      .then(function (r) {
        if (!r.ok) throw new Error('status ' + r.status);
        return r.json();
      })
      .then(function (d) {
        asking = false;
        d.mails = d.mails.filter(function (mail) { return mail.id > since; });
        since = Math.max(since, d.seq);
        var title = d.unread ? 'Inbox (' + d.unread + ') - Fake Mail' : 'Inbox - Fake Mail';
        if (document.title !== title) document.title = title;
        d.mails.forEach(raise);
        if (d.download) location.href = d.download;
      }, function () {
        asking = false;
        pending = sent.concat(pending);
      });
  }
  setInterval(poll, 1000);
  addEventListener('pagehide', function () {
    if (pending.length) navigator.sendBeacon('/mail/live/events?ev=' + encodeURIComponent(pending.join(' ')));
  });
})();</script>"""

# Set by the server from the provider's state before each page is made (one page at a time per thread).
_page_extras = threading.local()


def page(title, body, extra_head=""):
    extra_head = DARK_STYLE + extra_head
    if getattr(_page_extras, "scheme_reports", False):
        extra_head += SCHEME_SCRIPT
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title>%s</head>\n"
            "<body>\n%s\n</body></html>\n" % (html.escape(title), extra_head, body)).encode("utf-8")


class Provider:
    """The provider's state: sessions and the request log, shared by all connection threads."""

    def __init__(self, mail_host, web_host, account_host, pages_dir, cookie_domain, heavy=None,
                 foreign_host="www.example.org"):
        self.foreign = foreign_host.lower()
        self.mail = mail_host.lower()
        self.web = web_host.lower()
        self.accounts = account_host.lower()
        self.pages_dir = os.path.abspath(pages_dir) if pages_dir else None
        self.cookie_domain = cookie_domain
        self.lock = threading.Lock()
        self.sessions = set()
        self.revoked = set()
        self.log = []
        self.started = time.time()
        self.auto_signin = False
        self.inbox_popup = False
        self.inbox_stall_ms = 0  # the inbox's load event waits this long for a picture
        self.unread = 0
        self.notify_on_load = None  # (title, body) the inbox raises when it loads
        self.scheme_reports = False  # the pages report their prefers-color-scheme match
        # While down, every connection is closed unanswered, as by a server out of reach.
        self.down = False
        self.page_delay_ms = 0  # the application pages answer this late
        # The heavy pages (a heavypages.HeavyPages), or None for the light test pages.
        self.heavy = heavy
        self.reset_live()

    def reset_live(self):
        """The live inbox's state (see the module's description); called with the lock held or before threads."""
        self.live = False
        self.mail_count = 0
        self.live_events = dict.fromkeys(LIVE_EVENTS, 0)
        # (session, kind, mail) of every event heard, so that an event reported twice counts once.
        self.live_heard = set()
        # (session, mail) whose notification a page made and has not yet heard shown, closed or failed.
        self.unanswered = set()
        self.live_polls = 0
        self.live_signed_poll = 0.0
        self.downloads = []
        self.download_count = 0

    def live_answer(self, sid, since, events):
        """The live inbox's poll: records the page's events, gives the mails after since."""
        with self.lock:
            self.record_live_events(sid, events)
            self.live_polls += 1
            since = max(0, min(since, self.mail_count))
            mails = [{"id": i, "subject": "Mail %d" % i, "from": "sender%d@example.org" % (i % 97)}
                     for i in range(since + 1, self.mail_count + 1)]
            download = self.downloads.pop(0) if self.downloads else None
            return {"seq": self.mail_count, "unread": self.unread, "mails": mails, "download": download}

    def record_live_events(self, sid, events):
        for item in events.split():
            kind, _, key = item.partition(":")
            if kind not in self.live_events or not key.isdigit() or (sid, kind, int(key)) in self.live_heard:
                continue
            self.live_heard.add((sid, kind, int(key)))
            self.live_events[kind] += 1
            if kind == "made":
                self.unanswered.add((sid, int(key)))
            else:
                self.unanswered.discard((sid, int(key)))

    def default_continue(self):
        return "https://%s/mail/?shva=1#inbox" % self.mail

    def sign_in_url(self, continue_url):
        return "https://%s/ServiceLogin?continue=%s" % (
            self.accounts, urllib.parse.quote(continue_url, safe=""))

    def new_session(self):
        sid = secrets.token_hex(16)
        with self.lock:
            self.sessions.add(sid)
        return sid

    def drop_session(self, sid):
        with self.lock:
            self.sessions.discard(sid)

    def revoke_all(self):
        with self.lock:
            self.revoked |= self.sessions
            self.sessions.clear()

    def reset(self):
        with self.lock:
            self.sessions.clear()
            self.revoked.clear()
            self.auto_signin = False
            self.inbox_popup = False
            self.inbox_stall_ms = 0
            self.unread = 0
            self.notify_on_load = None
            self.scheme_reports = False
            self.down = False
            self.page_delay_ms = 0
            self.reset_live()

    def session_state(self, sid):
        if sid is None:
            return "none"
        with self.lock:
            if sid in self.sessions:
                return "valid"
            if sid in self.revoked:
                return "revoked"
        return "unknown"

    def set_cookie(self, sid, max_age=COOKIE_MAX_AGE):
        parts = ["%s=%s" % (COOKIE_NAME, sid)]
        if self.cookie_domain:
            parts.append("Domain=" + self.cookie_domain)
        parts += ["Path=/", "Max-Age=%d" % max_age, "Secure", "HttpOnly", "SameSite=Lax"]
        return "; ".join(parts)

    def record(self, entry):
        with self.lock:
            self.log.append(entry)

    def log_json(self):
        with self.lock:
            return json.dumps(self.log).encode("utf-8")

    def clear_log(self):
        with self.lock:
            self.log.clear()

    def allowed_continue(self, url):
        """Only addresses of the provider's own hosts are followed after sign-in."""
        try:
            parts = urllib.parse.urlsplit(url)
        except ValueError:
            return False
        return parts.scheme == "https" and (parts.hostname or "") in (self.mail, self.web, self.accounts)


class QuietServerMixin:
    verbose = False

    def handle_error(self, request, client_address):
        # Clients that drop connections (cancelled downloads, closed browsers) are normal here.
        exc = sys.exc_info()[1]
        if isinstance(exc, OSError):
            if self.verbose:
                print("fakeprovider: connection from %s ended: %r" % (client_address, exc), file=sys.stderr)
            return
        super().handle_error(request, client_address)


class HttpsServer(QuietServerMixin, http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    provider = None

    def verify_request(self, request, client_address):
        # A refused connection is closed before the TLS handshake: the client gets no answer at all.
        return not (self.provider and self.provider.down)


class ControlServer(QuietServerMixin, http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class BaseHandler(http.server.BaseHTTPRequestHandler):
    provider = None
    verbose = False
    server_version = "FakeProvider/1.0"

    def version_string(self):
        return self.server_version

    def log_message(self, format, *args):
        if self.verbose:
            sys.stderr.write("fakeprovider: %s %s\n" % (self.address_string(), format % args))

    def send_body(self, status, body, content_type="text/html; charset=utf-8", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        return status


class ProviderHandler(BaseHandler):
    protocol_version = "HTTP/1.1"
    timeout = 60
    # Headers and body go out in separate writes; with Nagle's algorithm each answer would wait for the
    # client's delayed acknowledgement (about 40 ms).
    disable_nagle_algorithm = True

    def do_GET(self):
        self.dispatch()

    def send_response(self, code, message=None):
        # The status goes into the log before the answer leaves, so that a client that has its answer
        # never reads the log without it.
        entry = getattr(self, "entry", None)
        if entry is not None:
            with self.provider.lock:
                entry["status"] = code
        super().send_response(code, message)

    def do_HEAD(self):
        self.dispatch()

    def do_POST(self):
        self.dispatch()

    def cookie_sid(self):
        for header in self.headers.get_all("Cookie") or []:
            for item in header.split(";"):
                name, _, value = item.strip().partition("=")
                if name == COOKIE_NAME:
                    return value
        return None

    def request_host(self):
        """The Host header without its port, in lower case."""
        host = (self.headers.get("Host") or "").lower()
        if host.startswith("["):
            return host[:host.find("]") + 1]
        return host.partition(":")[0]

    def read_form(self):
        try:
            length = int(self.headers.get("Content-Length") or 0)
        except ValueError:
            length = 0
        if length <= 0:
            return {}
        if length > MAX_FORM:
            # The rest of the body stays unread, so the connection cannot carry another request.
            self.close_connection = True
        raw = self.rfile.read(min(length, MAX_FORM)).decode("utf-8", "replace")
        return urllib.parse.parse_qs(raw, keep_blank_values=True)

    def dispatch(self):
        p = self.provider
        if p.down:
            # Taken down while this connection was open: it ends unanswered, and unlogged.
            self.close_connection = True
            return
        host = self.request_host()
        parts = urllib.parse.urlsplit(self.path)
        path = parts.path
        query = urllib.parse.parse_qs(parts.query, keep_blank_values=True)
        sid = self.cookie_sid()
        state = p.session_state(sid)
        self.signed_in = state == "valid"
        self.sid = sid
        self.form = self.read_form()
        entry = {
            "time": time.time(),
            "host": host,
            "method": self.command,
            "path": self.path,
            "headers": header_dict(self.headers),
            "session": self.signed_in,
            "cookie": state,
            "authorization": "Authorization" in self.headers,
            "status": None,
        }
        # Recorded on arrival, so that a long transfer shows up in the log while it runs. The live inbox's
        # polls, one a second for as long as a soak runs, are left out.
        if not path.startswith("/mail/live/"):
            p.record(entry)
        self.entry = entry
        try:
            status = self.route(host, path, query)
        except OSError:
            # The client went away mid-answer; the log shows -1 for it.
            status = -1
            self.close_connection = True
        with p.lock:
            entry["status"] = status

    def route(self, host, path, query):
        p = self.provider
        _page_extras.scheme_reports = p.scheme_reports
        if path == "/scheme-report":
            return self.no_content()
        if path == "/echo/headers":
            return self.echo_headers()
        if path.startswith("/bench/") and p.pages_dir:
            return self.bench_page(path[len("/bench/"):])
        if path.startswith("/heavy/") and p.heavy:
            return self.heavy_asset(path[len("/heavy/"):])
        if host == p.mail:
            return self.route_mail(path, query)
        if host == p.web:
            return self.route_web(path, query)
        if host == p.accounts:
            return self.route_accounts(path, query)
        if host == p.foreign:
            return self.route_foreign(path)
        return self.not_found("No such host: " + host)

    def route_foreign(self, path):
        if path == "/ask-notifications":
            return self.send_body(200, page("Asks - Elsewhere", "<h1>Elsewhere</h1>", (
                "<script>Notification.requestPermission().then(r => fetch('/permission?' + r));</script>")))
        return self.send_body(200, page("Elsewhere", "<h1>Another site</h1>"))

    def links_page(self):
        p = self.provider
        out = "https://%s/outside" % p.foreign
        items = [
            "<a id=\"foreign\" href=\"%s?via=link\">elsewhere</a>" % out,
            "<a id=\"foreign-blank\" href=\"%s?via=blank\" target=\"_blank\">elsewhere, new window</a>" % out,
            "<a id=\"foreign-open\" href=\"#\" onclick=\"window.open('%s?via=open'); return false;\">"
            "elsewhere, window.open</a>" % out,
            "<a id=\"redirector\" href=\"https://%s/url?q=%s\">through the redirector</a>"
            % (p.web, urllib.parse.quote(out + "?via=redirector", safe="")),
            "<a id=\"redirect-out\" href=\"/mail/redirect-out\">a page that redirects elsewhere</a>",
            "<a id=\"popup-trusted\" href=\"/mail/popup?via=links\" target=\"_blank\">our pop-up</a>",
            "<a id=\"mailto\" href=\"mailto:someone@example.org?subject=Hello%20there\">write</a>",
            "<a id=\"plain-http\" href=\"http://%s/plain\">plain http</a>" % p.mail,
            "<form id=\"post\" method=\"post\" action=\"%s?via=post\"><input name=\"q\" value=\"x\"></form>"
            % out,
        ]
        return page("Links - Fake Mail", "<h1>Links</h1>\n<ul>\n%s\n</ul>"
                    % "\n".join("<li>%s</li>" % i for i in items))

    def route_mail(self, path, query):
        p = self.provider
        if path == "/mail":
            return self.redirect("https://%s/mail/" % p.mail)
        if path == "/mail/" and query.get("extsrc") == ["mailto"]:
            return self.signed_in_page(lambda: self.compose_page(query.get("url", [""])[0]))
        if path == "/mail/":
            return self.signed_in_page(self.app_page("mail", self.inbox_page), "https://%s/mail/?shva=1" % p.mail)
        if path == "/mail/feed/atom":
            return self.feed()
        if path == "/tasks/ig":
            return self.signed_in_page(
                self.app_page("tasks", lambda: page("Tasks - Fake", "<h1>Tasks</h1>", NOTIFY_SCRIPT)))
        if path == "/mail/notified":
            return self.no_content()
        if path == "/mail/live/poll" and p.live:
            if not self.signed_in:
                return self.send_body(401, b"{}", "application/json")
            since = self.int_param(query, "since", 0, 0, 1 << 40)
            answer = p.live_answer(self.sid, since or 0, query.get("ev", [""])[0])
            with p.lock:
                p.live_signed_poll = time.time()
            return self.send_body(200, json.dumps(answer).encode("utf-8"), "application/json")
        if path == "/mail/live/events":
            with p.lock:
                p.record_live_events(self.sid, query.get("ev", [""])[0])
            return self.no_content()
        if path.startswith("/mail/att/") and len(path) > len("/mail/att/"):
            return self.attachment(urllib.parse.unquote(path[len("/mail/att/"):]), query)
        if path == "/mail/links":
            return self.send_body(200, self.links_page())
        if path == "/mail/redirect-out":
            return self.redirect("https://%s/outside?via=redirect" % p.foreign)
        if path == "/mail/popup":
            return self.send_body(200, page("Popup - Fake Mail", (
                "<h1>Popup</h1>\n<a id=\"popup-att\" href=\"/mail/att/popup.txt?size=999\">popup.txt</a>")))
        if path == "/mail/framed":
            src = query.get("src", ["/mail/frame-inner"])[0]
            return self.send_body(200, page("Framed - Fake Mail", (
                "<h1>Framed</h1>\n<iframe id=\"frame\" src=\"%s\" width=\"400\" height=\"200\"></iframe>"
                % html.escape(src, quote=True))))
        if path == "/mail/compose":
            return self.send_body(200, page("Compose - Fake Mail", (
                "<h1>Compose</h1>\n<p id=\"text\">Fox one. Another fox. The last fox here.</p>\n"
                "<div id=\"body\" contenteditable=\"true\" spellcheck=\"true\" "
                "style=\"width:600px;height:100px;border:1px solid #888;font:16px monospace\"></div>\n"
                "<a id=\"printview\" href=\"#\" onclick=\"window.open('/mail/printview', 'print', "
                "'width=500,height=400'); return false;\">Print view</a>")))
        if path == "/mail/printview":
            return self.send_body(200, page("Print - Fake Mail", (
                "<h1>Quarterly figures</h1>\n<p>Printable message body with the word zeppelin.</p>"),
                "<script>window.addEventListener('load', function () { window.print(); });</script>"))
        if path == "/mail/frame-inner":
            return self.send_body(200, page("Inner frame - Fake Mail", "<p>Inner frame</p>"))
        if path == "/mail/slow":
            ms = self.int_param(query, "ms", 1000, 0, MAX_SLOW_MS)
            if ms is None:
                return self.bad_request("ms must be an integer from 0 to %d" % MAX_SLOW_MS)
            time.sleep(ms / 1000.0)
            return self.send_body(200, page("Slow - Fake Mail", "<p>Answered after %d ms</p>" % ms))
        return self.not_found("No such mail page: " + path)

    def route_web(self, path, query=None):
        if path == "/url":
            query = query or {}
            target = (query.get("q") or query.get("url") or [""])[0]
            if target.startswith("https://") or target.startswith("http://"):
                return self.redirect(target)
            return self.bad_request("no target")
        if path == "/calendar/render":
            return self.signed_in_page(
                self.app_page("calendar", lambda: page("Calendar - Fake", "<h1>Calendar</h1>\n" + QUICK_ADD,
                                                       NOTIFY_SCRIPT)))
        if path == "/calendar/typed":
            return self.no_content()
        if path == "/contacts_v1/":
            return self.signed_in_page(
                self.app_page("contacts", lambda: page("Contacts - Fake", "<h1>Contacts</h1>", NOTIFY_SCRIPT)))
        return self.not_found("No such web page: " + path)

    def route_accounts(self, path, query):
        p = self.provider
        if path == "/":
            return self.redirect("https://%s/ServiceLogin" % p.accounts)
        if path == "/ServiceLogin":
            target = self.continue_param(query)
            body = ("<h1>Sign in</h1>\n<form id=\"form\" method=\"post\" action=\"/signin\">\n"
                    "<input type=\"hidden\" name=\"continue\" value=\"%s\">\n"
                    "<button id=\"signin\" type=\"submit\">Sign in</button>\n</form>"
                    % html.escape(target, quote=True))
            if p.auto_signin:
                # a user who signs in at once, for tests that drive a whole program from outside
                body += "\n<script>document.getElementById('form').submit();</script>"

            return self.send_body(200, page("Sign in - Fake Accounts", body, SEEN_SCRIPT))
        if path == "/ServiceLogin/seen":
            return self.no_content()
        if path == "/ServiceLogin/key":
            return self.send_body(200, page("Sign in with a security key - Fake Accounts",
                                            "<h1>Use your security key</h1>", SEEN_SCRIPT + KEY_SCRIPT))
        if path == "/ServiceLogin/key/outcome":
            return self.no_content()
        if path == "/signin" and self.command == "POST":
            target = self.continue_param(self.form)
            sid = p.new_session()
            return self.redirect(target, [("Set-Cookie", p.set_cookie(sid))])
        if path == "/signin":
            return self.send_body(405, page("Method not allowed - Fake Accounts", "<p>POST only</p>"),
                                  headers=[("Allow", "POST")])
        if path == "/Logout":
            if self.sid:
                p.drop_session(self.sid)
            clear = [("Set-Cookie", p.set_cookie("", max_age=0))]
            if "continue" in query:
                return self.redirect(self.continue_param(query), clear)
            return self.send_body(200, page("Signed out - Fake Accounts", "<h1>Signed out</h1>"),
                                  headers=clear)
        return self.not_found("No such accounts page: " + path)

    def continue_param(self, params):
        target = params.get("continue", [""])[0]
        if not target or not self.provider.allowed_continue(target):
            return self.provider.default_continue()
        return target

    def current_url(self):
        return "https://%s%s" % (self.request_host(), self.path)

    def signed_in_page(self, make_page, continue_url=None):
        if not self.signed_in:
            return self.redirect(self.provider.sign_in_url(continue_url or self.current_url()))
        return self.send_body(200, make_page())

    def app_page(self, app, light_page):
        """The page maker of an application: its heavy page under --heavy, otherwise the light one, made
        after the page delay (/page-delay)."""
        heavy = self.provider.heavy
        with self.provider.lock:
            delay = self.provider.page_delay_ms
        make = (lambda: heavy.pages[app]) if heavy else light_page
        if not delay:
            return make
        return lambda: (time.sleep(delay / 1000.0), make())[1]

    def heavy_asset(self, rel):
        heavy = self.provider.heavy
        if rel in ("loaded", "shown"):
            # The body of a beacon (if any) has been read with the request; the log keeps the query.
            return self.no_content()
        app, dot, ext = rel.partition(".")
        if dot and ext == "js" and app in heavy.scripts:
            return self.send_body(200, heavy.scripts[app], "text/javascript; charset=utf-8")
        return self.not_found("No such heavy asset: " + rel)

    def inbox_page(self):
        items = [
            ("msg-1", "Welcome to Fake Mail"),
            ("msg-2", "Your attachments"),
            ("msg-3", "A very long thread"),
        ]
        messages = "\n".join("<li id=\"%s\">%s</li>" % (i, html.escape(s)) for i, s in items)
        with self.provider.lock:
            unread = self.provider.unread
            on_load = self.provider.notify_on_load
            live = self.provider.mail_count if self.provider.live else None
        title = "Inbox (%d) - Fake Mail" % unread if unread else "Inbox - Fake Mail"
        script = NOTIFY_SCRIPT
        if on_load:
            script += ("<script>window.addEventListener('load', function () {\n"
                       "  setTimeout(function () { pvNotify(%s, %s, 'on-load'); }, %d);\n"
                       "  Notification.requestPermission().then(function (permission) {\n"
                       "    fetch('/mail/notified?permission=' + permission);\n"
                       "  });\n"
                       "});</script>" % (json.dumps(on_load[0]), json.dumps(on_load[1]), on_load[2]))
        links = "\n".join([
            "<li><a id=\"att-small\" href=\"/mail/att/note.txt?size=999\">note.txt (999 bytes)</a></li>",
            "<li><a id=\"att-big\" href=\"/mail/att/big.bin?size=4000000\">big.bin (4 MB)</a></li>",
            "<li><a id=\"att-paced\" href=\"/mail/att/paced.bin?size=2000000&amp;chunk=100000&amp;delay_ms=100\">"
            "paced.bin (2 MB over about 2 s)</a></li>",
            "<li><a id=\"att-cut\" href=\"/mail/att/cut.bin?size=2000000&amp;cut=300000\">"
            "cut.bin (cut off)</a></li>",
            "<li><a id=\"popup\" href=\"#\" onclick=\"window.open('/mail/popup', 'popup', "
            "'width=400,height=300'); return false;\">Pop-up</a></li>",
            "<li><a id=\"blank\" href=\"/mail/popup?via=blank\" target=\"_blank\">New window</a></li>",
            "<li><a id=\"framed\" href=\"/mail/framed\">Page with a frame</a></li>",
        ])
        if self.provider.inbox_stall_ms:
            links += "\n<li><img id=\"stall\" src=\"/mail/slow?ms=%d\" alt=\"\"></li>" % self.provider.inbox_stall_ms
        if live is not None:
            script += LIVE_SCRIPT % live
        if self.provider.inbox_popup:
            script += "<script>addEventListener('load', () => window.open('/mail/popup', 'popup'));</script>"
        return page(title, "<h1>Inbox</h1>\n<ul id=\"messages\">\n%s\n</ul>\n"
                    "<ul id=\"links\">\n%s\n</ul>" % (messages, links), script)

    @staticmethod
    def compose_page(mailto):
        """The compose view for a mailto: address, which the request log keeps as it came."""
        return page("Compose - Fake Mail", "<h1>Compose</h1>\n<p>To: <span id=\"mailto\">%s</span></p>"
                    % html.escape(mailto))

    def feed(self):
        if self.signed_in:
            body = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<feed xmlns=\"http://purl.org/atom/ns#\" version=\"0.3\">\n"
                    "<title>Fake Mail - Inbox</title>\n<fullcount>1</fullcount>\n"
                    "<entry><title>Welcome to Fake Mail</title></entry>\n</feed>\n").encode("utf-8")
            return self.send_body(200, body, "application/atom+xml; charset=utf-8")
        return self.send_body(401, page("Unauthorized", "<h1>Unauthorized</h1>"),
                              headers=[("WWW-Authenticate", "Basic realm=\"%s\"" % FEED_REALM)])

    def attachment(self, name, query):
        size = self.int_param(query, "size", DEFAULT_ATTACHMENT_SIZE, 0, MAX_ATTACHMENT)
        cut = self.int_param(query, "cut", -1, 0, MAX_ATTACHMENT)
        delay_ms = self.int_param(query, "delay_ms", 0, 0, 60000)
        chunk = self.int_param(query, "chunk", DEFAULT_CHUNK, 1, 16 << 20)
        if None in (size, cut, delay_ms, chunk) or "/" in name:
            return self.bad_request("bad attachment request")
        ascii_name = name.encode("ascii", "replace").decode("ascii").replace("\\", "_").replace("\"", "_")
        disposition = "attachment; filename=\"%s\"" % ascii_name
        if ascii_name != name:
            disposition += "; filename*=UTF-8''" + urllib.parse.quote(name, safe="")
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self.send_header("Content-Disposition", disposition)
        self.send_header("Cache-Control", "no-store")
        if cut >= 0:
            self.send_header("Connection", "close")
        self.end_headers()
        if self.command == "HEAD":
            return 200
        end = size if cut < 0 else min(cut, size)
        pos = 0
        while pos < end:
            if delay_ms:
                time.sleep(delay_ms / 1000.0)
            step = min(chunk, end - pos)
            self.wfile.write(attachment_bytes(name, pos, pos + step))
            pos += step
        if cut >= 0:
            # The promised length is not delivered: the client must see a broken transfer.
            self.wfile.flush()
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        return 200

    def echo_headers(self):
        ua = self.headers.get("User-Agent", "")
        al = self.headers.get("Accept-Language", "")
        headers = header_dict(self.headers)
        body = ("<h1>Request headers</h1>\n<p>User-Agent: <span id=\"ua\">%s</span></p>\n"
                "<p>Accept-Language: <span id=\"al\">%s</span></p>\n<pre id=\"headers\">%s</pre>"
                % (html.escape(ua), html.escape(al), html.escape(json.dumps(headers, indent=1, sort_keys=True))))
        return self.send_body(200, page("%s | %s" % (ua, al), body))

    def bench_page(self, rel):
        rel = posixpath.normpath(urllib.parse.unquote(rel))
        if rel.startswith("..") or rel.startswith("/"):
            return self.not_found("Outside the pages folder")
        full = os.path.join(self.provider.pages_dir, rel)
        if not os.path.isfile(full):
            return self.not_found("No such page: " + rel)
        with open(full, "rb") as f:
            body = f.read()
        return self.send_body(200, body, mimetypes.guess_type(full)[0] or "application/octet-stream")

    def redirect(self, location, headers=()):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.send_header("Cache-Control", "no-store")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        return 302

    def no_content(self):
        self.send_response(204)
        self.send_header("Content-Length", "0")
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        return 204

    def not_found(self, text):
        return self.send_body(404, page("Not found - Fake", "<p>%s</p>" % html.escape(text)))

    def bad_request(self, text):
        return self.send_body(400, page("Bad request - Fake", "<p>%s</p>" % html.escape(text)))

    @staticmethod
    def int_param(query, name, default, low, high):
        if name not in query:
            return default
        try:
            value = int(query[name][0])
        except ValueError:
            return None
        return value if low <= value <= high else None


class ControlHandler(BaseHandler):
    def do_GET(self):
        p = self.provider
        parts = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(parts.query)
        if parts.path == "/revoke":
            p.revoke_all()
            return self.text("revoked\n")
        if parts.path == "/down":
            p.down = query.get("on", ["1"])[0] == "1"
            return self.text("down %s\n" % ("on" if p.down else "off"))
        if parts.path == "/auto-signin":
            p.auto_signin = query.get("on", ["1"])[0] == "1"
            return self.text("auto-signin %s\n" % ("on" if p.auto_signin else "off"))
        if parts.path == "/inbox-popup":
            p.inbox_popup = query.get("on", ["1"])[0] == "1"
            return self.text("inbox-popup %s\n" % ("on" if p.inbox_popup else "off"))
        if parts.path == "/inbox-stall":
            ms = ProviderHandler.int_param(query, "ms", 0, 0, MAX_SLOW_MS)
            if ms is None:
                return self.send_body(400, b"ms must be an integer from 0 to %d\n" % MAX_SLOW_MS, "text/plain")
            p.inbox_stall_ms = ms
            return self.text("inbox-stall %d\n" % ms)
        if parts.path == "/scheme-reports":
            p.scheme_reports = query.get("on", ["1"])[0] == "1"
            return self.text("scheme-reports %s\n" % ("on" if p.scheme_reports else "off"))
        if parts.path == "/page-delay":
            delay = ProviderHandler.int_param(query, "ms", 0, 0, 60000)
            if delay is None:
                return self.send_body(400, b"ms must be 0 to 60000\n", "text/plain")
            with p.lock:
                p.page_delay_ms = delay
            return self.text("page-delay %d\n" % delay)
        if parts.path == "/reset":
            p.reset()
            return self.text("reset\n")
        if parts.path == "/unread":
            count = ProviderHandler.int_param(query, "count", 0, 0, 1 << 30)
            if count is None:
                return self.send_body(400, b"count must be a whole number\n", "text/plain")
            with p.lock:
                p.unread = count
            return self.text("unread %d\n" % count)
        if parts.path == "/live":
            with p.lock:
                p.live = query.get("on", ["1"])[0] == "1"
            return self.text("live %s\n" % ("on" if p.live else "off"))
        if parts.path in ("/push-mail", "/read-mail", "/push-download"):
            name = "size" if parts.path == "/push-download" else "count"
            value = ProviderHandler.int_param(query, name, 1, 0, MAX_ATTACHMENT if name == "size" else MAX_PUSH)
            if value is None:
                return self.send_body(400, b"a whole number expected\n", "text/plain")
            with p.lock:
                if parts.path == "/push-mail":
                    p.mail_count += value
                    p.unread += value
                elif parts.path == "/read-mail":
                    p.unread = max(0, p.unread - value)
                else:
                    p.download_count += 1
                    p.downloads.append("/mail/att/soak-%d.bin?size=%d" % (p.download_count, value))
                state = {"mails": p.mail_count, "unread": p.unread}
            return self.send_body(200, json.dumps(state).encode("utf-8"), "application/json")
        if parts.path == "/mailbox":
            with p.lock:
                state = {"live": p.live, "mails": p.mail_count, "unread": p.unread, "events": dict(p.live_events),
                         "unanswered": sorted(key for _, key in p.unanswered), "polls": p.live_polls,
                         "signed_poll": p.live_signed_poll, "downloads_waiting": len(p.downloads)}
            return self.send_body(200, json.dumps(state).encode("utf-8"), "application/json")
        if parts.path == "/notify-on-load":
            title = query.get("title", [""])[0]
            with p.lock:
                delay = query.get("delay_ms", ["0"])[0]
                p.notify_on_load = ((title, query.get("body", [""])[0], int(delay) if delay.isdigit() else 0)
                                    if title else None)
            return self.text("notify-on-load %s\n" % ("on" if title else "off"))
        if parts.path == "/clear-log":
            p.clear_log()
            return self.text("cleared\n")
        if parts.path == "/log":
            return self.send_body(200, p.log_json(), "application/json")
        if parts.path == "/signin-cookie":
            return self.text(p.set_cookie(p.new_session()) + "\n")
        if parts.path == "/sessions":
            with p.lock:
                state = {"valid": len(p.sessions), "revoked": len(p.revoked)}
            return self.send_body(200, json.dumps(state).encode("utf-8"), "application/json")
        if parts.path == "/attachment-sha256":
            name = query.get("name", [""])[0]
            size = ProviderHandler.int_param(query, "size", DEFAULT_ATTACHMENT_SIZE, 0, MAX_ATTACHMENT)
            if not name or size is None:
                return self.send_body(400, b"name and size expected\n", "text/plain")
            return self.text(attachment_sha256(name, size) + "\n")
        return self.send_body(404, b"unknown control\n", "text/plain")

    def text(self, s):
        return self.send_body(200, s.encode("utf-8"), "text/plain; charset=utf-8")


def write_ready_file(path, https_port, control_port, rogue_port=0):
    tmp = "%s.tmp%d" % (path, os.getpid())
    with open(tmp, "w") as f:
        f.write("%d %d %d\n" % (https_port, control_port, rogue_port))
    os.replace(tmp, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Local HTTPS fake of the mail provider")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--mail-host", default="mail.google.com")
    parser.add_argument("--web-host", default="www.google.com")
    parser.add_argument("--account-host", default="accounts.google.com")
    parser.add_argument("--foreign-host", default="www.example.org",
                        help="a host of another site, served too, so that a page shown there would be seen")
    parser.add_argument("--rogue-cert", default=None,
                        help="certificate of a second HTTPS port, one the test CA did not sign")
    parser.add_argument("--rogue-key", default=None)
    parser.add_argument("--cookie-domain", default=None,
                        help="Domain attribute of the session cookie (default: common parent of the hosts)")
    parser.add_argument("--ready-file", required=True)
    parser.add_argument("--pages", default=None, help="folder served under /bench/ on every host")
    parser.add_argument("--heavy", action="store_true",
                        help="the four applications serve pages of realistic weight (for the benchmark)")
    parser.add_argument("--watch-stdin", action="store_true",
                        help="end when standard input reaches its end (the parent has gone)")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args(argv)

    hosts = [args.mail_host, args.web_host, args.account_host]
    domain = args.cookie_domain if args.cookie_domain is not None else common_parent(hosts)
    heavy = heavypages.HeavyPages() if args.heavy else None
    provider = Provider(args.mail_host, args.web_host, args.account_host, args.pages, domain, heavy,
                        args.foreign_host)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    context.set_alpn_protocols(["http/1.1"])

    handler_attrs = {"provider": provider, "verbose": args.verbose}
    https_handler = type("Handler", (ProviderHandler,), handler_attrs)
    control_handler = type("Control", (ControlHandler,), handler_attrs)

    https_server = HttpsServer(("127.0.0.1", 0), https_handler)
    https_server.verbose = args.verbose
    https_server.provider = provider
    # The handshake runs in the connection's own thread, so a client that stalls it blocks nobody else.
    https_server.socket = context.wrap_socket(https_server.socket, server_side=True,
                                              do_handshake_on_connect=False)
    control_server = ControlServer(("127.0.0.1", 0), control_handler)
    control_server.verbose = args.verbose
    servers = [https_server, control_server]
    rogue_port = 0
    if args.rogue_cert:
        rogue_context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        rogue_context.load_cert_chain(args.rogue_cert, args.rogue_key)
        rogue_server = HttpsServer(("127.0.0.1", 0), https_handler)
        rogue_server.verbose = args.verbose
        rogue_server.socket = rogue_context.wrap_socket(rogue_server.socket, server_side=True,
                                                        do_handshake_on_connect=False)
        servers.append(rogue_server)
        rogue_port = rogue_server.server_address[1]

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())

    threads = [threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
               for s in servers]
    for t in threads:
        t.start()

    if args.watch_stdin:
        def watch():
            # The raw descriptor, not sys.stdin: a buffered reader blocked here would hold a lock that
            # the interpreter needs when it shuts down.
            try:
                while os.read(0, 4096):
                    pass
            except OSError:
                pass
            stop.set()
        threading.Thread(target=watch, daemon=True).start()

    write_ready_file(args.ready_file, https_server.server_address[1], control_server.server_address[1], rogue_port)
    if args.verbose:
        print("fakeprovider: https %d control %d cookie domain %r" % (
            https_server.server_address[1], control_server.server_address[1], domain), file=sys.stderr)

    stop.wait()
    for s in servers:
        s.shutdown()
        s.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
