#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""A compressed week of TORVEN Postvane without a restart (see bench/soak.sh).

Runs the real program against the fake provider's light pages with the live inbox on, in the sealed setting of
the end-to-end tests (run it in a network namespace with loopback only: bench/soak.sh does), on an Xvfb of its own
with a window manager, a private session bus with the fake notification service and dock, and a private bus in
the system bus's place with a fake login manager. Over --hours hours (one simulated week) it
  - pushes new mails (the inbox's title and a web notification each; bursts now and then, past the flood bound),
    marks some read, and clicks some of the notifications on the desktop (the individual ones and the summary);
  - switches applications (Ctrl+1 ... Ctrl+4), reloads (F5), zooms (Ctrl+plus, Ctrl+minus, Ctrl+0), finds
    (Ctrl+F, a word, Enter, Esc), and downloads an attachment through the save dialog;
  - takes the provider down and back every few minutes (a network drop), kills a renderer now and then;
  - once a simulated day suspends: the login manager's PrepareForSleep(true), the program's whole process tree
    stopped (SIGSTOP) for a while the provider is down and mails keep coming, then continued (SIGCONT), the
    provider back and PrepareForSleep(false); within 10 s the unread count on the launcher must be the
    provider's and the inbox must be polling signed in;
  - every second simulated day opens a second account (postvane --account second), lets it sign in and load,
    and closes its window.
Every --sample seconds (one minute by default) it takes each process's PSS, the program's open descriptors,
threads and timer descriptors, and counts the notifications the pages made against those the desktop showed
one by one or folded into the flood summary. At the end: a table (NAME.md), the samples (NAME.csv), a line chart
per figure (NAME-<figure>.svg), and the slopes after the first simulated day, printed.

The wall clock cannot be moved for the program alone without moving it for the whole machine (Linux's time
namespaces offset only the monotonic and boot clocks), so a suspend here is the stop itself: every clock moves on
by its length, as the wall clock does over a real suspend.
"""

import argparse
import csv
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402  (the benchmark's provider, display and process helpers)

ROOT = bench.ROOT
DAYS = 7
SECOND_ACCOUNT = "second"
RESUME_LIMIT_S = 10.0
# The rest delay the program is given, so that contacts and tasks rest and come back many times in a week.
SETTINGS = "[Memory]\nRestHiddenAfter=1\n"
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""
SHOWN = re.compile(r"(?:^|: )Mail (\d+)$")
FOLDED = re.compile(r"(\d+) new notifications?$")
FIGURES = [
    # key, label, unit
    ("own_pss_mb", "The program's own process: PSS", "MB"),
    ("own_anon_mb", "The program's own process: PSS of its private memory (anonymous)", "MB"),
    ("tree_pss_mb", "All processes: PSS", "MB"),
    ("renderers_pss_mb", "Renderers: PSS", "MB"),
    ("processes", "Processes", ""),
    ("own_fds", "The program's open descriptors", ""),
    ("own_threads", "The program's threads", ""),
    ("own_timerfds", "The program's timer descriptors", ""),
    ("tree_fds", "Open descriptors of all processes", ""),
    ("notifications_made", "Page notifications made (cumulative)", ""),
    ("notifications_accounted", "Shown one by one or folded into the summary (cumulative)", ""),
]


def log(text):
    print("soak: " + text, file=sys.stderr, flush=True)


class Bus:
    """A private bus (dbus-daemon with no service folders), ended with this script."""

    def __init__(self, work, name):
        self.dir = os.path.join(work, name)
        os.makedirs(self.dir, exist_ok=True)
        config = os.path.join(self.dir, "bus.conf")
        with open(config, "w") as f:
            f.write(BUS_CONFIG % self.dir)
        self.process = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon gave no address")

    def call(self, method, *arguments, timeout=10):
        """A call of the fake service's control interface on this bus; its answer as text."""
        out = subprocess.run(["dbus-send", "--bus=" + self.address, "--print-reply=literal",
                              "--dest=org.postvane.FakeDesktop", "/FakeDesktop", "org.postvane.FakeDesktop." + method]
                             + list(arguments), capture_output=True, text=True, timeout=timeout)
        if out.returncode != 0:
            raise RuntimeError("%s on the fake service: %s" % (method, out.stderr.strip()))
        return out.stdout.strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


class FakeService:
    """postvane_fakedesktop (the notification service and dock, or with --logind the login manager) on a bus."""

    def __init__(self, program, bus, arguments=()):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address)
        self.process = subprocess.Popen([program] + list(arguments), env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("%s did not start" % program)

    def stop(self):
        self.process.stdin.close()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Desktop:
    """What the fake notification service and dock were asked, taken now and then and added up."""

    def __init__(self, bus, copy):
        self.bus = bus
        # Everything taken, one JSON entry a line, kept in the working folder (--keep) for a closer look.
        self.copy = copy
        self.shown = set()  # the mails shown one by one
        self.summaries = {}  # summary id -> the last count it showed
        self.folded_closed = 0  # folded into summaries whose count started anew
        self.summary_ids = []
        self.launcher = None  # the last count sent to the launcher
        self.recent = []  # the newest ids of notifications shown one by one (at most three stay up)
        self.notify_calls = 0

    def take(self):
        text = self.bus.call("Take")
        entries = json.loads(text or "[]")
        self.copy.writelines(json.dumps(entry) + "\n" for entry in entries)
        self.copy.flush()
        for entry in entries:
            if entry.get("call") == "Notify":
                self.notify_calls += 1
                summary = entry.get("summary", "")
                shown, folded = SHOWN.search(summary), FOLDED.search(summary)
                if shown:
                    self.shown.add((summary.split(": ")[0] if ": " in summary else "", int(shown.group(1))))
                    self.recent = (self.recent + [entry["id"]])[-3:]
                elif folded:
                    count, key = int(folded.group(1)), entry["id"]
                    if key in self.summaries and count < self.summaries[key]:
                        self.folded_closed += self.summaries[key]
                    self.summaries[key] = count
                    if key not in self.summary_ids:
                        self.summary_ids.append(key)
            elif entry.get("signal") == "Update" and "count" in entry:
                self.launcher = entry["count"] if entry.get("count-visible", True) else 0

    def folded(self):
        return self.folded_closed + sum(self.summaries.values())

    def click(self, notification_id):
        self.bus.call("InvokeAction", "uint32:%d" % notification_id, "string:default")


class Soak:
    def __init__(self, options):
        self.options = options
        self.duration = options.hours * 3600.0
        self.day = self.duration / DAYS
        self.work = tempfile.mkdtemp(prefix="soak-", dir=os.path.join(ROOT, "build"))
        self.home = os.path.join(self.work, "home")
        self.runtime = os.path.join(self.work, "runtime")
        self.config = os.path.join(self.work, "config", "TORVEN Postvane")
        self.run_dir = os.path.join(self.work, "run")
        for folder in (self.home, self.runtime, self.config, self.run_dir, os.path.join(self.home, "Downloads")):
            os.makedirs(folder)
        os.chmod(self.runtime, 0o700)
        for name in ("pv.ini", "pv-%s.ini" % SECOND_ACCOUNT):
            with open(os.path.join(self.config, name), "w") as f:
                f.write(SETTINGS)
        self.random = random.Random(options.seed)
        self.samples = []
        self.events = []  # (seconds from start, what), for the table
        self.counts = dict.fromkeys(("mails", "bursts", "read", "clicks", "summary_clicks", "switches", "reloads",
                                     "zooms", "finds", "downloads", "downloads_saved", "drops", "renderer_kills",
                                     "suspends", "second_opened", "second_closed"), 0)
        self.resumes = []  # per suspend: seconds to the right count, seconds to a signed-in poll, right in time
        self.failures = []
        self.down_until = 0.0
        self.second_open = False
        self.program = None
        self.dialog_seconds = 0.0

    # -- the sealed setting -------------------------------------------------------------------------------------
    def start(self):
        self.provider = bench.Provider(self.work, heavy=False)
        subprocess.run(["sh", os.path.join(bench.PROVIDER_DIR, "make_nssdb.sh"), self.home, self.provider.ca],
                       check=True, stdout=subprocess.DEVNULL)
        self.provider.control("/reset")
        self.provider.control("/auto-signin?on=1")
        self.provider.control("/live?on=1")
        self.display = bench.Display()
        self.wm = subprocess.Popen(["openbox"], env=self.environment(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.session_bus = Bus(self.work, "session-bus")
        self.system_bus = Bus(self.work, "system-bus")
        self.notifications = FakeService(self.options.fakedesktop, self.session_bus)
        self.login = FakeService(self.options.fakedesktop, self.system_bus, ["--logind"])
        self.desktop = Desktop(self.session_bus, open(os.path.join(self.work, "desktop.jsonl"), "w"))
        self.started = time.monotonic()
        self.program = subprocess.Popen([self.options.program], cwd=self.run_dir, env=self.program_environment(),
                                        stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.work, "program.log"),
                                                                               "w"))
        self.wait_for(lambda: self.main_window() and self.mailbox()["signed_poll"] > 0, 120,
                      "the program did not sign in and poll the inbox")
        log("started: window %s, signed in" % self.main_window())

    def environment(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT", "XDG", "DBUS", "POSTVANE"))}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=os.path.dirname(self.config),
                   DISPLAY=self.display.name, LANG="C.UTF-8", LANGUAGE="")
        return env

    def program_environment(self):
        env = self.environment()
        env.update(QTWEBENGINE_CHROMIUM_FLAGS='--host-resolver-rules="%s" --disable-gpu' % self.provider.rules,
                   QTWEBENGINE_DISABLE_SANDBOX="1", QT_LOGGING_RULES="qt.webenginecontext.info=false\npostvane.page.console=true",
                   DBUS_SESSION_BUS_ADDRESS=self.session_bus.address,
                   DBUS_SYSTEM_BUS_ADDRESS=self.system_bus.address)
        return env

    def stop(self):
        if self.program and self.program.poll() is None:
            tree = bench.process_tree(self.program.pid)
            self.resume_tree(tree)
            self.program.send_signal(signal.SIGTERM)
            try:
                self.result_code = self.program.wait(60)
            except subprocess.TimeoutExpired:
                self.failures.append("the program did not end within 60 s of SIGTERM")
                self.program.kill()
                self.program.wait()
            for pid in tree:
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
        for part in ("notifications", "login"):
            if hasattr(self, part):
                getattr(self, part).stop()
        for part in ("session_bus", "system_bus", "display"):
            if hasattr(self, part):
                getattr(self, part).stop()
        if hasattr(self, "wm"):
            self.wm.terminate()
            self.wm.wait(10)
        if hasattr(self, "provider"):
            self.provider.stop()

    # -- helpers ------------------------------------------------------------------------------------------------
    def elapsed(self):
        return time.monotonic() - self.started

    def note(self, what):
        self.events.append((self.elapsed(), what))
        log("%7.1f s (day %.2f): %s" % (self.elapsed(), self.elapsed() / self.day, what))

    def wait_for(self, condition, timeout, failure):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            try:
                if condition():
                    return True
            except (OSError, RuntimeError, ValueError):
                pass
            time.sleep(0.2)
        raise RuntimeError(failure)

    def check_alive(self):
        if self.program.poll() is not None:
            raise RuntimeError("the program ended with %s" % self.program.returncode)

    def mailbox(self):
        return json.loads(self.provider.control("/mailbox"))

    def xdotool(self, *arguments, check=True):
        out = subprocess.run(["xdotool"] + list(arguments), env=self.environment(), capture_output=True, text=True,
                             timeout=10)
        if check and out.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (" ".join(arguments), out.stderr.strip()))
        return out.stdout

    def windows(self, pattern):
        # --all: xdotool matches any one of its criteria otherwise.
        return self.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.program.pid), "--name", pattern,
                            check=False).split()

    def main_window(self):
        for window in self.windows("^TORVEN"):
            if not self.xdotool("getwindowname", window, check=False).rstrip().endswith("[%s]" % SECOND_ACCOUNT):
                return window
        return None

    def keys(self, *keys):
        window = self.main_window()
        if not window:
            raise RuntimeError("the program's window was not found")
        # Without --sync: with a second window up, waiting for the activation can take as long as xdotool's
        # patience, and the week's clock would stall.
        self.xdotool("windowactivate", window, check=False)
        self.xdotool("windowfocus", window, check=False)
        time.sleep(0.1)
        self.xdotool("key", "--clearmodifiers", *keys)

    def tree(self):
        return bench.process_tree(self.program.pid)

    def renderers(self):
        return [pid for pid in self.tree() if bench.kind_of(pid) == "renderer" or (
            bench.kind_of(pid) == "zygote" and bench.kind_of(bench.parent_of(pid)) == "zygote")]

    def expected_unread(self):
        return self.mailbox()["unread"] * (2 if self.second_open else 1)

    # -- the week's activities ----------------------------------------------------------------------------------
    def push_mails(self):
        burst = self.random.random() < 0.025
        count = self.random.randint(10, 25) if burst else self.random.choice((0, 1, 1, 2, 3))
        if count:
            self.provider.control("/push-mail?count=%d" % count)
            self.counts["mails"] += count
            self.counts["bursts"] += burst

    def read_mails(self):
        unread = self.mailbox()["unread"]
        if unread:
            count = self.random.randint(1, unread)
            self.provider.control("/read-mail?count=%d" % count)
            self.counts["read"] += count

    def click_notification(self):
        """The user clicks one of the newest notifications shown one by one, or now and then the summary."""
        record = self.desktop
        if self.random.random() < 0.2 and record.summary_ids:
            record.click(record.summary_ids[-1])
            self.counts["summary_clicks"] += 1
            return
        if not record.shown:
            return
        if record.recent:
            record.click(self.random.choice(record.recent))
            self.counts["clicks"] += 1

    def switch(self):
        self.keys("ctrl+%d" % self.random.choice((1, 1, 2, 2, 3, 4)))
        self.counts["switches"] += 1

    def reload(self):
        if time.monotonic() < self.down_until:
            return
        self.keys("F5")
        self.counts["reloads"] += 1

    def zoom(self):
        self.keys(self.random.choice(("ctrl+plus", "ctrl+minus", "ctrl+0")))
        self.counts["zooms"] += 1

    def find(self):
        self.keys("ctrl+f")
        self.xdotool("type", "--delay", "30", self.random.choice(("Inbox", "Calendar", "fox", "zzz")))
        self.xdotool("key", "Return", "Return", "shift+Return", "Escape")
        self.counts["finds"] += 1

    def download(self):
        """The inbox's next poll opens an attachment; the save dialog it brings is answered by answer_dialogs."""
        if time.monotonic() < self.down_until:
            return
        self.provider.control("/push-download?size=%d" % self.random.randint(1000, 400000))
        self.counts["downloads"] += 1

    def answer_dialogs(self):
        """The user takes the suggested name in every save dialog that is up (Enter), as soon as it is seen."""
        for window in self.windows("^Save As$"):
            seen = time.monotonic()
            self.xdotool("key", "--window", window, "Return")
            if self.wait_gone(window, 5):
                self.counts["downloads_saved"] += 1
                self.dialog_seconds += time.monotonic() - seen
            else:
                self.failures.append("%.0f s: the save dialog stayed after Enter" % self.elapsed())

    def wait_gone(self, window, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if window not in self.windows("."):
                return True
            time.sleep(0.2)
        return False

    def network_drop(self):
        self.provider.control("/down?on=1")
        self.down_until = time.monotonic() + self.options.drop
        self.counts["drops"] += 1

    def network_back(self):
        if self.down_until and time.monotonic() >= self.down_until:
            self.provider.control("/down?on=0")
            self.down_until = 0.0

    def kill_renderer(self):
        # Not while the provider is down: the page would come back as the engine's error page, which the
        # program loads again only when the system reports the network back or a wake-up.
        if time.monotonic() < self.down_until:
            return
        renderers = self.renderers()
        if renderers:
            victim = self.random.choice(renderers)
            os.kill(victim, signal.SIGKILL)
            self.counts["renderer_kills"] += 1
            self.note("renderer %d killed" % victim)

    def suspend(self):
        """A night: PrepareForSleep, the tree stopped while the provider is down and mails arrive, then the
        wake-up; the unread count and the signed-in inbox must be right within RESUME_LIMIT_S."""
        length = min(self.options.suspend, self.day / 4)
        self.answer_dialogs()
        self.login_sleep(True)
        time.sleep(0.5)
        tree = self.tree()
        for pid in tree:
            try:
                os.kill(pid, signal.SIGSTOP)
            except OSError:
                pass
        self.provider.control("/down?on=1")
        self.note("suspended for %.0f s (%d processes stopped)" % (length, len(tree)))
        end = time.monotonic() + length
        while time.monotonic() < end:
            self.push_mails()
            time.sleep(1)
        self.provider.control("/down?on=0")
        self.down_until = 0.0
        self.resume_tree(tree)
        resumed = time.monotonic()
        self.login_sleep(False)
        self.counts["suspends"] += 1
        count_at = poll_at = None
        wall = time.time()
        while time.monotonic() - resumed < 30 and (count_at is None or poll_at is None):
            self.check_alive()
            self.answer_dialogs()
            self.desktop.take()
            if count_at is None and self.desktop.launcher == self.expected_unread():
                count_at = time.monotonic() - resumed
            if poll_at is None and self.mailbox()["signed_poll"] > wall:
                poll_at = time.monotonic() - resumed
            time.sleep(0.2)
        right = count_at is not None and poll_at is not None and max(count_at, poll_at) <= RESUME_LIMIT_S
        self.resumes.append((count_at, poll_at, right))
        self.note("resumed: count right after %s s, signed-in poll after %s s" % (
            "%.1f" % count_at if count_at is not None else "never", "%.1f" % poll_at if poll_at is not None else "never"))
        if not right:
            self.failures.append("%.0f s: after a resume the count (%s) or the signed-in poll (%s) was not right"
                                 " within %g s" % (self.elapsed(), count_at, poll_at, RESUME_LIMIT_S))

    def login_sleep(self, start):
        try:
            self.system_bus.call("Sleep", "boolean:%s" % ("true" if start else "false"))
        except (RuntimeError, subprocess.TimeoutExpired) as error:
            self.failures.append("the fake login manager: %s" % error)

    @staticmethod
    def resume_tree(tree):
        for pid in tree:
            try:
                os.kill(pid, signal.SIGCONT)
            except OSError:
                pass

    def open_second(self):
        handover = subprocess.run([self.options.program, "--account", SECOND_ACCOUNT], cwd=self.run_dir,
                                  env=self.program_environment(), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, timeout=60)
        if handover.returncode != 0:
            self.failures.append("%.0f s: postvane --account %s ended with %d" % (self.elapsed(), SECOND_ACCOUNT,
                                                                                 handover.returncode))
            return
        self.counts["second_opened"] += 1
        self.second_open = True
        self.note("second account opened")

    def close_second(self):
        windows = [w for w in self.windows("^TORVEN")
                   if self.xdotool("getwindowname", w, check=False).rstrip().endswith("[%s]" % SECOND_ACCOUNT)]
        if not windows:
            self.failures.append("%.0f s: the second account's window was not found" % self.elapsed())
            self.second_open = False
            return
        subprocess.run(["wmctrl", "-i", "-c", windows[0]], env=self.environment(), timeout=30)
        self.second_open = False
        self.wait_for(lambda: not self.windows(r"\[%s\]$" % SECOND_ACCOUNT), 30,
                      "the second account's window did not close")
        self.counts["second_closed"] += 1
        self.note("second account closed")

    # -- the samples --------------------------------------------------------------------------------------------
    def sample(self):
        self.desktop.take()
        mailbox = self.mailbox()
        tree = self.tree()
        own = self.program.pid
        renderers = set(self.renderers())
        row = {
            "t_s": round(self.elapsed(), 1),
            "day": round(self.elapsed() / self.day, 3),
            "own_pss_mb": bench.pss_kb(own) / 1024.0,
            "own_anon_mb": bench.rollup_kb(own, "Pss_Anon") / 1024.0,
            "tree_pss_mb": sum(bench.pss_kb(pid) for pid in tree) / 1024.0,
            "renderers_pss_mb": sum(bench.pss_kb(pid) for pid in renderers) / 1024.0,
            "processes": len(tree),
            "renderers": len(renderers),
            "own_fds": len(descriptors(own)),
            "own_threads": threads(own),
            "own_timerfds": sum(1 for target in descriptors(own) if target == "anon_inode:[timerfd]"),
            "tree_fds": sum(len(descriptors(pid)) for pid in tree),
            "notifications_made": mailbox["events"]["made"],
            "notifications_shown": len(self.desktop.shown),
            "notifications_folded": self.desktop.folded(),
            "notifications_accounted": len(self.desktop.shown) + self.desktop.folded(),
            "unanswered": len(mailbox["unanswered"]),
            "polls": mailbox["polls"],
            "mails": mailbox["mails"],
            "unread": mailbox["unread"],
            "launcher": self.desktop.launcher,
            "second_open": int(self.second_open),
        }
        self.samples.append(row)
        log("sample day %.2f: own %.1f MB, all %.0f MB, %d processes, fds %d, threads %d, mails %d, polls %d,"
            " made %d, accounted %d" % (row["day"], row["own_pss_mb"], row["tree_pss_mb"], row["processes"],
                                        row["own_fds"], row["own_threads"], row["mails"], row["polls"],
                                        row["notifications_made"], row["notifications_accounted"]))

    # -- the week -----------------------------------------------------------------------------------------------
    def schedule(self):
        """Every activity with its interval in seconds of the run; each comes at least twice in a short run."""
        short = self.duration / 3
        return [
            (self.push_mails, 2.0),
            (self.read_mails, 20.0),
            (self.click_notification, 30.0),
            (self.switch, 8.0),
            (self.reload, min(60.0, short)),
            (self.zoom, min(45.0, short)),
            (self.find, min(70.0, short)),
            (self.download, min(150.0, short)),
            (self.network_drop, min(240.0, short)),
            (self.kill_renderer, min(420.0, short)),
        ]

    def week(self):
        activities = [[action, interval, interval * (0.3 + 0.7 * self.random.random())]
                      for action, interval in self.schedule()]
        sample_every = self.options.sample or min(60.0, self.duration / 30)
        next_sample = 0.0
        suspends = [self.day * (k + 0.6) for k in range(DAYS)]
        # The second account: opened every other day, kept open for a while, then closed.
        seconds = [self.day * (2 * k + 1.3) for k in range(3)]
        second_for = min(120.0, self.day / 3)
        closing = 0.0
        while self.elapsed() < self.duration:
            self.check_alive()
            now = self.elapsed()
            if now >= next_sample:
                self.sample()
                next_sample += sample_every
            self.network_back()
            if suspends and now >= suspends[0]:
                suspends.pop(0)
                if not self.second_open:
                    self.suspend()
                continue
            try:
                self.answer_dialogs()
                if seconds and not self.second_open and now >= seconds[0] and self.down_until == 0.0:
                    seconds.pop(0)
                    self.open_second()
                    closing = now + second_for
                if self.second_open and now >= closing:
                    self.close_second()
            except (RuntimeError, subprocess.TimeoutExpired) as error:
                self.check_alive()
                self.failures.append("%.0f s: %s" % (self.elapsed(), error))
                self.note(str(error))
            for activity in activities:
                if now >= activity[2]:
                    activity[2] = now + activity[1] * (0.5 + self.random.random())
                    try:
                        activity[0]()
                    except (RuntimeError, subprocess.TimeoutExpired) as error:
                        self.check_alive()
                        self.note("%s: %s" % (activity[0].__name__, error))
            time.sleep(0.25)
        self.provider.control("/down?on=0")
        if self.second_open:
            self.close_second()
        self.answer_dialogs()
        # A quiet end: no new mail, so that what the pages made has reached the desktop and been reported.
        time.sleep(max(5.0, min(20.0, self.duration / 100)))
        self.sample()

    # -- the report ---------------------------------------------------------------------------------------------
    def report(self):
        name = self.options.name
        out = self.options.out
        os.makedirs(out, exist_ok=True)
        columns = list(self.samples[0].keys()) if self.samples else []
        with open(os.path.join(out, name + ".csv"), "w", newline="") as f:
            writer = csv.DictWriter(f, columns)
            writer.writeheader()
            for row in self.samples:
                writer.writerow({k: round(v, 2) if isinstance(v, float) else v for k, v in row.items()})
        charts = self.charts(out, name)
        text = self.table(charts)
        with open(os.path.join(out, name + ".md"), "w") as f:
            f.write(text)
        print(text)

    def slope(self, key):
        """Least-squares slope of a figure per simulated day, over the samples after the first day."""
        points = [(r["day"], r[key]) for r in self.samples if r["day"] >= 1.0 and r.get(key) is not None]
        if len(points) < 2:
            return None
        mean_x = sum(x for x, _ in points) / len(points)
        mean_y = sum(y for _, y in points) / len(points)
        spread = sum((x - mean_x) ** 2 for x, _ in points)
        return sum((x - mean_x) * (y - mean_y) for x, y in points) / spread if spread else None

    def charts(self, out, name):
        try:
            import matplotlib
            matplotlib.use("Agg")
            import matplotlib.pyplot as plt
        except ImportError:
            log("python3-matplotlib is missing: no charts")
            return {}
        made = {}
        for key, label, unit in FIGURES:
            figure, axes = plt.subplots(figsize=(7, 3.2))
            axes.plot([r["day"] for r in self.samples], [r[key] for r in self.samples], marker=".")
            if key == "notifications_made":
                axes.plot([r["day"] for r in self.samples], [r["notifications_accounted"] for r in self.samples],
                          marker=".", label="shown or folded")
                axes.legend()
            for k in range(1, DAYS):
                axes.axvline(k, color="#cccccc", linewidth=0.5)
            axes.set_xlabel("simulated day")
            axes.set_ylabel(unit or "count")
            axes.set_title(label, fontsize=10)
            axes.set_xlim(0, DAYS)
            figure.tight_layout()
            file = "%s-%s.svg" % (name, key.replace("_", "-"))
            figure.savefig(os.path.join(out, file), metadata={"Date": None})
            plt.close(figure)
            made[key] = file
        return made

    def table(self, charts):
        first, last = (self.samples[0], self.samples[-1]) if self.samples else ({}, {})
        made = last.get("notifications_made", 0)
        lines = [
            "# Soak: a compressed week of TORVEN Postvane",
            "",
            "%s; %s; %g h for %d simulated days (%.0f s a day), a sample every %.0f s; seed %d." % (
                time.strftime("%Y-%m-%d %H:%M", time.localtime()), platform_line(), self.options.hours, DAYS, self.day,
                self.options.sample or min(60.0, self.duration / 30), self.options.seed),
            "",
            "| Figure | First sample | Last sample | Min | Max | Slope after day 1 (per simulated day) | Chart |",
            "|---|---|---|---|---|---|---|",
        ]
        for key, label, unit in FIGURES:
            values = [r[key] for r in self.samples]
            slope = self.slope(key)
            lines.append("| %s%s | %.1f | %.1f | %.1f | %.1f | %s | %s |" % (
                label, " (%s)" % unit if unit else "", first.get(key, 0), last.get(key, 0), min(values or [0]),
                max(values or [0]), "%+.2f" % slope if slope is not None else "-",
                "[svg](%s)" % charts[key] if key in charts else "-"))
        own_slope = self.slope("own_pss_mb")
        lines += [
            "",
            "What the week held: " + ", ".join("%s %d" % (k.replace("_", " "), v) for k, v in self.counts.items())
            + "; the save dialogs were up %.1f s in all (from seen to gone)." % self.dialog_seconds,
            "",
            "Notifications: the pages made %d; the desktop showed %d one by one and folded %d into the flood summary"
            " (%d Notify calls in all, counting the summary's updates); %d made but never heard shown, closed or"
            " failed by their page." % (made, last.get("notifications_shown", 0), last.get("notifications_folded", 0),
                                        self.desktop.notify_calls, last.get("unanswered", 0)),
            "",
            "Resumes (seconds after SIGCONT to the launcher's count equal to the provider's unread count / to the"
            " inbox's next signed-in poll): " + (", ".join(
                "%s / %s" % ("%.1f" % c if c is not None else "never", "%.1f" % p if p is not None else "never")
                for c, p, _ in self.resumes) or "none") + ".",
            "",
            "Goals:",
            "",
            "| Goal | Outcome |",
            "|---|---|",
            "| The program's own process grows at most 2 MB per simulated day after the first | PSS %s; its private"
            " memory %s |" % (goal_slope(own_slope), goal_slope(self.slope("own_anon_mb"))),
            "| Descriptors and threads flat | descriptors %s, threads %s per day |" % (
                fmt_slope(self.slope("own_fds")), fmt_slope(self.slope("own_threads"))),
            "| No crash | %s |" % ("exit code %s at SIGTERM after the week" % getattr(self, "result_code", "?")
                                   if not self.crashed else "CRASHED: " + self.crashed),
            "| Every page notification shown or folded into the summary | %d made, %d shown or folded, %d unanswered:"
            " %s |" % (made, last.get("notifications_accounted", 0), last.get("unanswered", 0),
                       # More shown than made is no loss: a page whose renderer is killed just after it raised a
                       # notification never reports it made, though the desktop shows it. A lost one is unanswered.
                       "met" if last.get("notifications_accounted", -1) >= made and not last.get("unanswered") else
                       "NOT MET"),
            "| After each resume the unread count and sign-in state right within %g s | %d of %d |" % (
                RESUME_LIMIT_S, sum(1 for _, _, right in self.resumes if right), len(self.resumes)),
            "",
        ]
        if self.failures:
            lines += ["Failures seen:", ""] + ["- " + f for f in self.failures] + [""]
        lines += [
            "How: bench/soak.sh (bench/soak.py) ran the program built in release mode against the fake provider's",
            "light pages with the live inbox, in a network namespace with loopback only, on an Xvfb with openbox, a",
            "private session bus with the fake notification service and dock, and a private bus in the system bus's",
            "place with a fake login manager. PSS from /proc/PID/smaps_rollup (its private memory: Pss_Anon; the rest",
            "is shared files, whose share moves with whatever else maps the same libraries on the machine);",
            "descriptors from /proc/PID/fd (timer",
            "descriptors: those of anon_inode:[timerfd]; the toolkit's own timers are not visible from outside);",
            "threads from /proc/PID/status. A suspend is PrepareForSleep(true), SIGSTOP to every process of the",
            "program's tree while the provider is down and mails come in, then SIGCONT, the provider back and",
            "PrepareForSleep(false). The wall clock cannot be moved for the program alone (Linux's time namespaces",
            "offset only the monotonic and boot clocks), so every clock moves on by the stop's length.",
        ]
        return "\n".join(lines) + "\n"


def goal_slope(value):
    if value is None:
        return "too few samples"
    return "%+.2f MB per day: %s" % (value, "met" if value <= 2.0 else "NOT MET")


def fmt_slope(value):
    return "%+.2f" % value if value is not None else "-"


def platform_line():
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6webenginecore6"], capture_output=True,
                             text=True, timeout=30).stdout.strip()
    except (OSError, subprocess.TimeoutExpired):
        out = "unknown"
    return "Qt WebEngine %s, %s, %d cores" % (out, release_name(), os.cpu_count())


def release_name():
    try:
        with open("/etc/os-release") as f:
            values = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        return "debian" + values.get("VERSION_ID", "").strip('"')
    except OSError:
        return "unknown"


def descriptors(pid):
    found = []
    try:
        for fd in os.listdir("/proc/%d/fd" % pid):
            try:
                found.append(os.readlink("/proc/%d/fd/%s" % (pid, fd)))
            except OSError:
                pass
    except OSError:
        pass
    return found


def threads(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("Threads:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hours", type=float, default=1.0, help="length of the run, one simulated week")
    parser.add_argument("--sample", type=float, default=0.0,
                        help="seconds between samples (default: 60, or less for a short run)")
    parser.add_argument("--suspend", type=float, default=30.0, help="seconds each suspend lasts (at most a"
                        " quarter of a simulated day)")
    parser.add_argument("--drop", type=float, default=20.0, help="seconds each network drop lasts")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "postvane"))
    parser.add_argument("--fakedesktop",
                        default=os.path.join(ROOT, "build", "tests", "support", "desktop", "postvane_fakedesktop"))
    parser.add_argument("--out", default=os.path.join(ROOT, "bench", "results"))
    parser.add_argument("--name", default="soak-" + release_name(), help="file names of the results")
    parser.add_argument("--keep", action="store_true", help="keep the working folder (build/soak-*)")
    options = parser.parse_args(argv)
    if options.hours <= 0 or options.sample < 0 or options.suspend <= 0 or options.drop <= 0:
        parser.error("hours, suspend and drop must be above 0, sample not below 0")

    soak = Soak(options)
    soak.crashed = None
    try:
        soak.start()
        soak.week()
    except RuntimeError as error:
        soak.crashed = str(error)
        log("ended early: %s" % error)
    finally:
        soak.stop()
    if soak.samples:
        soak.report()
    log("working folder: %s" % soak.work)
    if not options.keep:
        shutil.rmtree(soak.work, ignore_errors=True)
    own = soak.slope("own_pss_mb")
    print("slope after the first simulated day: own process %s MB/day, all processes %s MB/day, descriptors %s/day,"
          " threads %s/day" % (fmt_slope(own), fmt_slope(soak.slope("tree_pss_mb")), fmt_slope(soak.slope("own_fds")),
                               fmt_slope(soak.slope("own_threads"))))
    return 1 if soak.crashed or soak.failures else 0


if __name__ == "__main__":
    sys.exit(main())
