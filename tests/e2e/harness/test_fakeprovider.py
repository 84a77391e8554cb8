# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of the fake provider on its own, over real TLS, without a browser.

Run from this folder: /usr/bin/python3 -m unittest test_fakeprovider
"""

import hashlib
import http.client
import json
import os
import re
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

import fakeprovider
import heavypages

HERE = os.path.dirname(os.path.abspath(__file__))
MAIL = "mail.google.com"
WEB = "www.google.com"
ACCOUNTS = "accounts.google.com"


def expected_attachment(name, size):
    blocks = bytearray()
    index = 0
    while len(blocks) < size:
        blocks += hashlib.sha256(name.encode("utf-8") + index.to_bytes(8, "big")).digest()
        index += 1
    return bytes(blocks[:size])


class Server:
    """One fakeprovider.py process, run as the C++ harness runs it."""

    def __init__(self, pki, folder, extra=()):
        self.ready = os.path.join(folder, "ready-%d" % time.monotonic_ns())
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "fakeprovider.py"),
             "--cert", os.path.join(pki, "server.crt"), "--key", os.path.join(pki, "server.key"),
             "--ready-file", self.ready, "--watch-stdin"] + list(extra),
            stdin=subprocess.PIPE)
        deadline = time.monotonic() + 15
        while not os.path.exists(self.ready):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("fake provider did not come up")
            time.sleep(0.02)
        with open(self.ready) as f:
            self.ready_text = f.read()
        self.https_port, self.control_port, self.rogue_port = (int(p) for p in self.ready_text.split())

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process.stdin.close()


class Connection(http.client.HTTPSConnection):
    """An HTTPS connection to the server on 127.0.0.1 that names and verifies the given host."""

    def __init__(self, host, port, context):
        super().__init__(host, port, context=context, timeout=10)

    def connect(self):
        raw = socket.create_connection(("127.0.0.1", self.port), self.timeout)
        self.sock = self._context.wrap_socket(raw, server_hostname=self.host)


FOLDER = None
PKI = None


def setUpModule():
    global FOLDER, PKI
    FOLDER = tempfile.TemporaryDirectory(prefix="postvane-fakeprovider-")
    PKI = os.path.join(FOLDER.name, "pki")
    subprocess.run([os.path.join(HERE, "make_pki.sh"), PKI, MAIL, WEB, ACCOUNTS], check=True)


def tearDownModule():
    FOLDER.cleanup()


class FakeProviderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="postvane-fakeprovider-", dir=FOLDER.name)
        cls.pki = PKI
        cls.pages = os.path.join(cls.folder.name, "pages")
        os.makedirs(os.path.join(cls.pages, "sub"))
        with open(os.path.join(cls.pages, "sub", "heavy.html"), "w") as f:
            f.write("<title>Heavy</title>")
        with open(os.path.join(cls.folder.name, "secret.txt"), "w") as f:
            f.write("secret")
        cls.server = Server(cls.pki, cls.folder.name, ["--pages", cls.pages])
        cls.context = ssl.create_default_context(cafile=os.path.join(cls.pki, "ca.crt"))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def setUp(self):
        self.control("/reset")
        self.control("/clear-log")

    def control(self, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.control_port, timeout=10)
        connection.request("GET", path)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        self.assertEqual(response.status, 200, path)
        return body

    def log(self):
        return json.loads(self.control("/log"))

    def fetch(self, host, path, method="GET", body=None, headers=None, sid=None):
        connection = Connection(host, self.server.https_port, self.context)
        headers = dict(headers or {})
        if sid:
            headers["Cookie"] = "other=1; PVSID=" + sid
        connection.request(method, path, body=body, headers=headers)
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response, data

    def sign_in(self, continue_url=None):
        form = "" if continue_url is None else urllib.parse.urlencode({"continue": continue_url})
        response, _ = self.fetch(ACCOUNTS, "/signin", "POST", form,
                                 {"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual(response.status, 302)
        cookie = response.getheader("Set-Cookie")
        sid = re.match(r"PVSID=([0-9a-f]+);", cookie).group(1)
        return response, cookie, sid

    def title(self, data):
        return re.search(rb"<title>(.*?)</title>", data).group(1).decode("utf-8")

    def test_ready_file_names_the_ports(self):
        # HTTPS, control, and the rogue HTTPS port (0 when it is not asked for)
        self.assertRegex(self.server.ready_text, r"^\d+ \d+ 0\n$")
        self.assertNotEqual(self.server.https_port, self.server.control_port)

    def test_signed_out_pages_send_to_sign_in(self):
        cases = [
            (MAIL, "/mail/", "https://mail.google.com/mail/?shva=1"),
            (MAIL, "/mail/?shva=1", "https://mail.google.com/mail/?shva=1"),
            (MAIL, "/tasks/ig", "https://mail.google.com/tasks/ig"),
            (WEB, "/calendar/render", "https://www.google.com/calendar/render"),
            (WEB, "/contacts_v1/", "https://www.google.com/contacts_v1/"),
        ]
        for host, path, target in cases:
            with self.subTest(host=host, path=path):
                response, _ = self.fetch(host, path)
                self.assertEqual(response.status, 302)
                self.assertEqual(response.getheader("Location"),
                                 "https://accounts.google.com/ServiceLogin?continue="
                                 + urllib.parse.quote(target, safe=""))

    def test_sign_in_page_posts_the_continue_address(self):
        response, data = self.fetch(ACCOUNTS, "/ServiceLogin?continue="
                                    + urllib.parse.quote("https://www.google.com/calendar/render", safe=""))
        self.assertEqual(response.status, 200)
        self.assertEqual(self.title(data), "Sign in - Fake Accounts")
        self.assertIn(b'id="signin"', data)
        self.assertIn(b'action="/signin"', data)
        self.assertIn(b'value="https://www.google.com/calendar/render"', data)

    def test_sign_in_follows_only_the_providers_addresses(self):
        cases = [
            (None, "https://mail.google.com/mail/?shva=1#inbox"),
            ("", "https://mail.google.com/mail/?shva=1#inbox"),
            ("https://www.google.com/calendar/render", "https://www.google.com/calendar/render"),
            ("https://mail.google.com/mail/?shva=1", "https://mail.google.com/mail/?shva=1"),
            ("http://mail.google.com/mail/", "https://mail.google.com/mail/?shva=1#inbox"),
            ("https://elsewhere.example/", "https://mail.google.com/mail/?shva=1#inbox"),
            ("javascript:alert(1)", "https://mail.google.com/mail/?shva=1#inbox"),
        ]
        for continue_url, location in cases:
            with self.subTest(continue_url=continue_url):
                response, _, _ = self.sign_in(continue_url)
                self.assertEqual(response.getheader("Location"), location)

    def test_session_cookie_is_persistent_and_shared_by_the_hosts(self):
        _, cookie, sid = self.sign_in()
        attributes = [a.strip() for a in cookie.split(";")[1:]]
        self.assertIn("Domain=google.com", attributes)
        self.assertIn("Path=/", attributes)
        self.assertIn("Secure", attributes)
        self.assertIn("HttpOnly", attributes)
        self.assertIn("SameSite=Lax", attributes)
        max_age = [int(a.split("=")[1]) for a in attributes if a.startswith("Max-Age=")]
        self.assertEqual(len(max_age), 1)
        self.assertGreater(max_age[0], 24 * 3600)

        pages = [
            (MAIL, "/mail/?shva=1", "Inbox - Fake Mail"),
            (MAIL, "/tasks/ig", "Tasks - Fake"),
            (WEB, "/calendar/render", "Calendar - Fake"),
            (WEB, "/contacts_v1/", "Contacts - Fake"),
        ]
        for host, path, title in pages:
            with self.subTest(path=path):
                response, data = self.fetch(host, path, sid=sid)
                self.assertEqual(response.status, 200)
                self.assertEqual(self.title(data), title)
        self.assertTrue(all(entry["session"] for entry in self.log()[1:]))

    def test_inbox_links_what_the_download_and_popup_tests_need(self):
        _, _, sid = self.sign_in()
        _, data = self.fetch(MAIL, "/mail/", sid=sid)
        for link in [b"/mail/att/note.txt?size=999", b"/mail/att/big.bin?size=4000000", b"delay_ms=",
                     b"cut=", b"window.open('/mail/popup'", b'target="_blank"', b"/mail/framed"]:
            self.assertIn(link, data)

    def test_compose_view_for_a_mailto_address(self):
        mailto = "mailto:a.b@example.com?subject=Hi%20there&body=x%26y"
        path = "/mail/?extsrc=mailto&url=" + urllib.parse.quote(mailto, safe="")
        response, _ = self.fetch(MAIL, path)
        self.assertEqual(response.status, 302)
        self.assertEqual(response.getheader("Location"), "https://accounts.google.com/ServiceLogin?continue="
                         + urllib.parse.quote("https://mail.google.com" + path, safe=""))

        _, _, sid = self.sign_in()
        response, data = self.fetch(MAIL, path, sid=sid)
        self.assertEqual(response.status, 200)
        self.assertEqual(self.title(data), "Compose - Fake Mail")
        self.assertIn(b'<span id="mailto">mailto:a.b@example.com?subject=Hi%20there&amp;body=x%26y</span>', data)
        # without extsrc=mailto it is the inbox
        _, data = self.fetch(MAIL, "/mail/?url=" + urllib.parse.quote(mailto, safe=""), sid=sid)
        self.assertEqual(self.title(data), "Inbox - Fake Mail")
        self.assertEqual([e["path"] for e in self.log() if e["host"] == MAIL][0], path)

    def test_inbox_title_and_notification_on_load_follow_the_controls(self):
        _, _, sid = self.sign_in()
        self.control("/unread?count=12")
        self.control("/notify-on-load?title=New%20mail&body=From%20%22Ana%22")
        _, data = self.fetch(MAIL, "/mail/", sid=sid)
        self.assertEqual(self.title(data), "Inbox (12) - Fake Mail")
        self.assertIn(b'pvNotify("New mail", "From \\"Ana\\"", \'on-load\')', data)
        self.assertIn(b"/mail/notified?permission=", data)
        self.control("/notify-on-load?title=Later&delay_ms=8000")
        _, data = self.fetch(MAIL, "/mail/", sid=sid)
        self.assertIn(b"setTimeout(function () { pvNotify(\"Later\", \"\", 'on-load'); }, 8000);", data)
        self.control("/notify-on-load?title=New%20mail&body=From%20%22Ana%22")
        for host, path in [(MAIL, "/tasks/ig"), (WEB, "/calendar/render"), (WEB, "/contacts_v1/")]:
            with self.subTest(path=path):
                self.assertIn(b"window.pvNotify", self.fetch(host, path, sid=sid)[1])

        self.control("/reset")
        _, _, sid = self.sign_in()
        _, data = self.fetch(MAIL, "/mail/", sid=sid)
        self.assertEqual(self.title(data), "Inbox - Fake Mail")
        self.assertNotIn(b"on-load", data)
        connection = http.client.HTTPConnection("127.0.0.1", self.server.control_port, timeout=10)
        connection.request("GET", "/unread?count=many")
        self.assertEqual(connection.getresponse().status, 400)
        connection.close()

    def test_live_inbox_gives_new_mail_and_tallies_what_the_page_heard(self):
        _, _, sid = self.sign_in()
        self.assertNotIn(b"/mail/live/poll", self.fetch(MAIL, "/mail/", sid=sid)[1])
        self.assertEqual(self.fetch(MAIL, "/mail/live/poll?since=0", sid=sid)[0].status, 404)
        self.control("/live?on=1")
        self.control("/push-mail?count=2")
        # A page made now asks from the mails it was made at: the two before it are not new to it.
        _, data = self.fetch(MAIL, "/mail/", sid=sid)
        self.assertIn(b"var since = 2,", data)
        self.assertEqual(self.title(data), "Inbox (2) - Fake Mail")
        self.assertEqual(json.loads(self.control("/push-mail?count=3")), {"mails": 5, "unread": 5})
        self.control("/read-mail?count=1")
        self.control("/push-download?size=999")
        response, data = self.fetch(MAIL, "/mail/live/poll?since=2", sid=sid)
        answer = json.loads(data)
        self.assertEqual([m["id"] for m in answer["mails"]], [3, 4, 5])
        self.assertEqual((answer["seq"], answer["unread"], answer["mails"][0]["subject"]), (5, 4, "Mail 3"))
        self.assertEqual(answer["download"], "/mail/att/soak-1.bin?size=999")
        # The attachment is the one /attachment-sha256 names.
        self.assertEqual(self.fetch(MAIL, answer["download"])[0].status, 200)
        # Each poll carries what the page's notifications did; a beacon brings the rest at unload. Events of
        # unknown kinds or keys are dropped, one heard twice counts once; a mail whose notification was made and not yet heard shown, closed
        # or failed is listed.
        events = "made:3 made:4 made:5 show:3 close:4 bogus:1 made:x show:3"
        answer = json.loads(self.fetch(MAIL, "/mail/live/poll?since=5&ev=" + urllib.parse.quote(events),
                                       sid=sid)[1])
        self.assertEqual((answer["mails"], answer["download"]), ([], None))
        mailbox = json.loads(self.control("/mailbox"))
        self.assertEqual(mailbox["events"], {"made": 3, "show": 1, "click": 0, "close": 1, "error": 0})
        self.assertEqual(mailbox["unanswered"], [5])
        self.assertEqual(self.fetch(MAIL, "/mail/live/events?ev=error:5", sid=sid)[0].status, 204)
        mailbox = json.loads(self.control("/mailbox"))
        self.assertEqual((mailbox["unanswered"], mailbox["polls"]), ([], 2))
        self.assertGreater(mailbox["signed_poll"], 0)
        # Signed out, a poll gets nothing; a since beyond the last mail gives none; polls stay out of the log.
        self.assertEqual(self.fetch(MAIL, "/mail/live/poll?since=0")[0].status, 401)
        self.assertEqual(json.loads(self.fetch(MAIL, "/mail/live/poll?since=99", sid=sid)[1])["mails"], [])
        self.assertFalse([e for e in self.log() if e["path"].startswith("/mail/live/")])
        connection = http.client.HTTPConnection("127.0.0.1", self.server.control_port, timeout=10)
        connection.request("GET", "/push-mail?count=-1")
        self.assertEqual(connection.getresponse().status, 400)
        connection.close()
        self.control("/reset")
        mailbox = json.loads(self.control("/mailbox"))
        self.assertEqual((mailbox["live"], mailbox["mails"], mailbox["unread"]), (False, 0, 0))

    def test_pages_report_their_colour_scheme_only_when_asked(self):
        _, _, sid = self.sign_in()
        pages = [(MAIL, "/mail/"), (MAIL, "/tasks/ig"), (WEB, "/calendar/render"), (WEB, "/contacts_v1/"),
                 (MAIL, "/mail/popup"), (ACCOUNTS, "/ServiceLogin")]
        for host, path in pages:
            with self.subTest(path=path):
                data = self.fetch(host, path, sid=sid)[1]
                self.assertIn(b"@media (prefers-color-scheme: dark)", data)
                self.assertNotIn(b"/scheme-report", data)
        self.assertIn(b"on", self.control("/scheme-reports?on=1"))
        for host, path in pages:
            with self.subTest(path=path):
                data = self.fetch(host, path, sid=sid)[1]
                self.assertIn(b"matchMedia('(prefers-color-scheme: dark)')", data)
                self.assertIn(b"report('load')", data)
        self.control("/clear-log")
        response, _ = self.fetch(WEB, "/scheme-report?dark=1&when=load&page=x")
        self.assertEqual(response.status, 204)
        self.assertEqual([(e["host"], e["path"]) for e in self.log()],
                         [(WEB, "/scheme-report?dark=1&when=load&page=x")])
        self.control("/reset")
        self.assertNotIn(b"/scheme-report", self.fetch(MAIL, "/mail/popup")[1])

    def test_feed_challenges_only_when_signed_out(self):
        response, data = self.fetch(MAIL, "/mail/feed/atom")
        self.assertEqual(response.status, 401)
        self.assertEqual(response.getheader("WWW-Authenticate"), 'Basic realm="New mail feed"')
        self.assertIn(b"<html>", data)

        _, _, sid = self.sign_in()
        response, data = self.fetch(MAIL, "/mail/feed/atom", sid=sid)
        self.assertEqual(response.status, 200)
        self.assertTrue(response.getheader("Content-Type").startswith("application/atom+xml"))
        self.assertIn(b"<feed", data)

        # The log must show credentials whenever they come, since the tests rely on their absence.
        self.fetch(MAIL, "/mail/feed/atom", headers={"Authorization": "Basic Og=="})
        feed = [e for e in self.log() if e["path"] == "/mail/feed/atom"]
        self.assertEqual([e["authorization"] for e in feed], [False, False, True])
        self.assertEqual([e["status"] for e in feed], [401, 200, 401])

    def test_revoke_and_reset_end_sessions(self):
        _, _, sid = self.sign_in()
        self.control("/revoke")
        response, _ = self.fetch(MAIL, "/mail/", sid=sid)
        self.assertEqual(response.status, 302)
        self.assertEqual(self.log()[-1]["cookie"], "revoked")
        self.assertEqual(json.loads(self.control("/sessions")), {"valid": 0, "revoked": 1})

        _, _, sid = self.sign_in()
        self.control("/reset")
        self.fetch(MAIL, "/mail/", sid=sid)
        self.assertEqual(self.log()[-1]["cookie"], "unknown")
        self.assertFalse(self.log()[-1]["session"])

    def test_logout_drops_the_session_and_clears_the_cookie(self):
        _, _, sid = self.sign_in()
        response, _ = self.fetch(ACCOUNTS, "/Logout", sid=sid)
        self.assertEqual(response.status, 200)
        self.assertIn("Max-Age=0", response.getheader("Set-Cookie"))
        self.assertIn("Domain=google.com", response.getheader("Set-Cookie"))
        response, _ = self.fetch(WEB, "/calendar/render", sid=sid)
        self.assertEqual(response.status, 302)

        _, _, sid = self.sign_in()
        response, _ = self.fetch(ACCOUNTS, "/Logout?continue="
                                 + urllib.parse.quote("https://mail.google.com/mail/", safe=""), sid=sid)
        self.assertEqual(response.status, 302)
        self.assertEqual(response.getheader("Location"), "https://mail.google.com/mail/")

    def test_control_cookie_signs_in(self):
        cookie = self.control("/signin-cookie").decode().strip()
        sid = re.match(r"PVSID=([0-9a-f]+);", cookie).group(1)
        response, _ = self.fetch(MAIL, "/mail/", sid=sid)
        self.assertEqual(response.status, 200)

    def test_attachments_are_deterministic(self):
        cases = [("note.txt", 999), ("empty.bin", 0), ("odd.bin", 100003), ("big.bin", 4000000),
                 ("Caf\u00e9 \"q\".txt", 40)]
        for name, size in cases:
            with self.subTest(name=name, size=size):
                path = "/mail/att/%s?size=%d" % (urllib.parse.quote(name), size)
                response, data = self.fetch(MAIL, path)
                self.assertEqual(response.status, 200)
                self.assertEqual(int(response.getheader("Content-Length")), size)
                self.assertEqual(data, expected_attachment(name, size))
                disposition = response.getheader("Content-Disposition")
                self.assertTrue(disposition.startswith("attachment; filename=\""), disposition)
                if name.isascii() and '"' not in name:
                    self.assertEqual(disposition, 'attachment; filename="%s"' % name)
                else:
                    self.assertIn("filename*=UTF-8''" + urllib.parse.quote(name, safe=""), disposition)
                digest = self.control("/attachment-sha256?" + urllib.parse.urlencode({"name": name, "size": size}))
                self.assertEqual(digest.decode().strip(), hashlib.sha256(data).hexdigest())

    def test_cut_attachment_promises_more_than_it_sends(self):
        response, _ = self.fetch(MAIL, "/mail/att/cut.bin?size=200000&cut=70000", method="HEAD")
        self.assertEqual(response.getheader("Content-Length"), "200000")
        connection = Connection(MAIL, self.server.https_port, self.context)
        connection.request("GET", "/mail/att/cut.bin?size=200000&cut=70000")
        response = connection.getresponse()
        self.assertEqual(response.getheader("Content-Length"), "200000")
        with self.assertRaises(http.client.IncompleteRead) as raised:
            response.read()
        connection.close()
        self.assertEqual(raised.exception.partial, expected_attachment("cut.bin", 70000))

    def test_delay_paces_the_body(self):
        started = time.monotonic()
        response, data = self.fetch(MAIL, "/mail/att/paced.bin?size=3000&chunk=1000&delay_ms=150")
        self.assertGreaterEqual(time.monotonic() - started, 0.45)
        self.assertEqual(data, expected_attachment("paced.bin", 3000))

    def test_slow_page_answers_late(self):
        started = time.monotonic()
        response, data = self.fetch(MAIL, "/mail/slow?ms=400")
        self.assertGreaterEqual(time.monotonic() - started, 0.4)
        self.assertEqual(self.title(data), "Slow - Fake Mail")

    def test_bad_parameters_are_refused(self):
        for path in ["/mail/att/x.bin?size=-1", "/mail/att/x.bin?size=ten", "/mail/att/x.bin?cut=",
                     "/mail/att/x.bin?size=%d" % (2 << 30), "/mail/att/x.bin?chunk=0", "/mail/slow?ms=-5",
                     "/mail/slow?ms=soon"]:
            with self.subTest(path=path):
                response, _ = self.fetch(MAIL, path)
                self.assertEqual(response.status, 400)

    def test_down_closes_connections_unanswered_until_up(self):
        self.control("/down?on=1")
        with self.assertRaises((OSError, http.client.HTTPException)):
            self.fetch(MAIL, "/mail/compose")
        self.control("/down?on=0")
        response, data = self.fetch(MAIL, "/mail/compose")
        self.assertEqual(response.status, 200)
        self.assertIn(b"contenteditable", data)
        # a reset brings it up too
        self.control("/down?on=1")
        self.control("/reset")
        self.assertEqual(self.fetch(MAIL, "/mail/printview")[0].status, 200)

    def test_unknown_addresses_are_not_found(self):
        for host, path in [(MAIL, "/nothing"), (WEB, "/mail/"), (ACCOUNTS, "/mail/feed/atom"),
                           (MAIL, "/bench/../secret.txt"), (MAIL, "/bench/missing.html"),
                           (MAIL, "/heavy/mail.js"), (WEB, "/heavy/loaded?app=mail&t=1")]:
            with self.subTest(host=host, path=path):
                response, _ = self.fetch(host, path)
                self.assertEqual(response.status, 404)

    def test_pages_folder_is_served_on_every_host(self):
        for host in (MAIL, WEB, ACCOUNTS):
            response, data = self.fetch(host, "/bench/sub/heavy.html")
            self.assertEqual(response.status, 200)
            self.assertEqual(data, b"<title>Heavy</title>")

    def test_echo_shows_user_agent_and_language(self):
        _, data = self.fetch(WEB, "/echo/headers",
                             headers={"User-Agent": "Probe/1 <x>", "Accept-Language": "ca,es;q=0.9"})
        self.assertEqual(self.title(data), "Probe/1 &lt;x&gt; | ca,es;q=0.9")
        self.assertIn(b'<span id="ua">Probe/1 &lt;x&gt;</span>', data)
        headers = self.log()[-1]["headers"]
        self.assertEqual(headers["user-agent"], "Probe/1 <x>")
        self.assertEqual(headers["accept-language"], "ca,es;q=0.9")
        self.assertEqual(headers["host"], "%s:%d" % (WEB, self.server.https_port))

    def test_keeps_serving_after_clients_drop(self):
        raw = socket.create_connection(("127.0.0.1", self.server.https_port))
        raw.close()
        raw = socket.create_connection(("127.0.0.1", self.server.https_port))
        raw.sendall(b"\x16\x03\x01\x00\x05garbage")
        raw.close()
        idle = socket.create_connection(("127.0.0.1", self.server.https_port))
        tls = self.context.wrap_socket(socket.create_connection(("127.0.0.1", self.server.https_port)),
                                       server_hostname=MAIL)
        tls.sendall(b"GET /mail/att/big.bin?size=20000000 HTTP/1.1\r\nHost: mail.google.com\r\n\r\n")
        tls.recv(1000)
        tls.close()
        response, _ = self.fetch(MAIL, "/mail/slow?ms=0")
        self.assertEqual(response.status, 200)
        idle.close()

    def test_keep_alive_serves_several_requests_on_one_connection(self):
        connection = Connection(MAIL, self.server.https_port, self.context)
        for path in ["/mail/slow?ms=0", "/mail/feed/atom", "/mail/popup"]:
            connection.request("GET", path)
            response = connection.getresponse()
            response.read()
            self.assertIn(response.status, (200, 401))
        connection.close()

    def test_certificate_names_the_hosts_only(self):
        with self.assertRaises(ssl.SSLCertVerificationError):
            self.fetch("elsewhere.example", "/")


class LifetimeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="postvane-fakeprovider-", dir=FOLDER.name)
        cls.pki = PKI

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_ends_cleanly_on_sigterm(self):
        server = Server(self.pki, self.folder.name)
        server.process.send_signal(signal.SIGTERM)
        self.assertEqual(server.process.wait(10), 0)
        server.stop()

    def test_ends_when_its_parent_goes(self):
        server = Server(self.pki, self.folder.name)
        server.process.stdin.close()
        self.assertEqual(server.process.wait(10), 0)

    def test_complete_pki_is_reused_and_a_changed_one_remade(self):
        with open(os.path.join(self.pki, "server.crt"), "rb") as f:
            before = f.read()
        subprocess.run([os.path.join(HERE, "make_pki.sh"), self.pki, MAIL, WEB, ACCOUNTS], check=True)
        with open(os.path.join(self.pki, "server.crt"), "rb") as f:
            self.assertEqual(f.read(), before)
        other = os.path.join(self.folder.name, "other")
        subprocess.run([os.path.join(HERE, "make_pki.sh"), other, "mail.example.test", "127.0.0.1"],
                       check=True)
        text = subprocess.run(["openssl", "x509", "-in", os.path.join(other, "server.crt"), "-noout", "-ext",
                               "subjectAltName"], check=True, capture_output=True, text=True).stdout
        self.assertIn("DNS:mail.example.test", text)
        self.assertIn("IP Address:127.0.0.1", text)
        os.remove(os.path.join(other, "server.key"))
        subprocess.run([os.path.join(HERE, "make_pki.sh"), other, "mail.example.test", "127.0.0.1"],
                       check=True)
        self.assertTrue(os.path.getsize(os.path.join(other, "server.key")) > 0)


    def test_pki_refuses_what_is_not_a_host_name(self):
        for name in ["", "a b", "-days", "a,DNS:b", "x/y"]:
            with self.subTest(name=name):
                out = os.path.join(self.folder.name, "odd")
                result = subprocess.run([os.path.join(HERE, "make_pki.sh"), out, MAIL, name],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 2)
                self.assertIn("not a host name", result.stderr)
                self.assertFalse(os.path.exists(out))


class HeavyPagesTest(unittest.TestCase):
    """The provider under --heavy, as the benchmark runs it."""

    APPS = [
        (MAIL, "/mail/?shva=1", "mail", "Inbox - Fake Mail"),
        (WEB, "/calendar/render", "calendar", "Calendar - Fake"),
        (WEB, "/contacts_v1/", "contacts", "Contacts - Fake"),
        (MAIL, "/tasks/ig", "tasks", "Tasks - Fake"),
    ]

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="postvane-fakeprovider-", dir=FOLDER.name)
        cls.server = Server(PKI, cls.folder.name, ["--heavy"])
        cls.context = ssl.create_default_context(cafile=os.path.join(PKI, "ca.crt"))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    control = FakeProviderTest.control
    log = FakeProviderTest.log
    fetch = FakeProviderTest.fetch
    sign_in = FakeProviderTest.sign_in
    title = FakeProviderTest.title

    def test_applications_serve_heavy_pages_behind_the_same_sign_in(self):
        _, _, sid = self.sign_in()
        # Made again in this process: the server's bytes must not depend on the run.
        expected = heavypages.HeavyPages()
        for host, path, app, title in self.APPS:
            with self.subTest(app=app):
                response, _ = self.fetch(host, path)
                self.assertEqual(response.status, 302)
                self.assertTrue(response.getheader("Location").startswith("https://accounts.google.com/"))

                response, data = self.fetch(host, path, sid=sid)
                self.assertEqual(response.status, 200)
                self.assertEqual(self.title(data), title)
                self.assertIn(('<script src="/heavy/%s.js">' % app).encode(), data)

                response, script = self.fetch(host, "/heavy/%s.js" % app)
                self.assertEqual(response.status, 200)
                self.assertTrue(response.getheader("Content-Type").startswith("text/javascript"))
                self.assertGreaterEqual(len(script), 1_000_000)
                self.assertEqual(script, expected.scripts[app])

    def test_load_reports_are_logged_and_other_assets_not_found(self):
        self.control("/clear-log")
        response, _ = self.fetch(WEB, "/heavy/loaded?app=calendar&t=1700000000123", "POST", "")
        self.assertEqual(response.status, 204)
        self.assertEqual([(e["host"], e["path"], e["status"]) for e in self.log()],
                         [(WEB, "/heavy/loaded?app=calendar&t=1700000000123", 204)])
        for path in ["/heavy/other.js", "/heavy/mail.css", "/heavy/mail", "/heavy/"]:
            with self.subTest(path=path):
                response, _ = self.fetch(MAIL, path)
                self.assertEqual(response.status, 404)


class CookieDomainTest(unittest.TestCase):
    def test_common_parent(self):
        cases = [
            ([MAIL, WEB, ACCOUNTS], "google.com"),
            (["Mail.Example.Test", "www.example.test"], "example.test"),
            (["a.b.example.test", "c.b.example.test"], "b.example.test"),
            (["mail.example.com", "mail.example.org"], ""),
            (["one.com", "two.com"], ""),
        ]
        for hosts, parent in cases:
            with self.subTest(hosts=hosts):
                self.assertEqual(fakeprovider.common_parent(hosts), parent)


if __name__ == "__main__":
    unittest.main()
