#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""Side-by-side benchmark of TORVEN Postvane and four Chromium app windows (see bench/run.sh).

Runs both sides alternately (ours, Chromium, ours, Chromium, ...) against the fake provider serving pages
of realistic weight, each run on an X server of its own with a fresh profile, and measures per run:
  start-up   process start to the mail page's own load event after sign-in, as the page reports it to the
             fake provider: the same report on both sides (seconds);
  memory     the sum of PSS over the side's whole process tree, all four applications loaded (MB);
  day        the memory after a user's working period: each application shown once, then the mail
             application for longer than the rest delay (ours: 1 minute, set in its settings file; Chromium's
             four app windows stay as they are, since they know nothing of the kind);
  idle       CPU time of the whole tree over the idle window (% of one core), and the wake-ups per second
             of the main thread (our process's; Chromium's browser process's, for comparison), measured after
             the day, so with our contacts and tasks panes resting;
  breakdown  where the start-up goes: the program's own milestones from its benchmark log (engine started,
             window shown, probe sent, the mail pane's load end) and the provider's times of the probe's and
             the mail page's requests;
  second     last, after every figure above: what a second signed-in account adds (ours: `postvane --account
             second` hands over to the running program, which opens a second window over a second engine
             profile; Chromium, for reference only: a second profile, which is a second browser process, with
             its four app windows), in all and by process kind (MB).
Writes bench/results/latest.csv (one row per run) and latest.md (the table), and prints the table.
Only the Python standard library is used.
"""

import argparse
import csv
import json
import os
import platform
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROVIDER_DIR = os.path.join(ROOT, "tests", "e2e", "harness")
HOSTS = ("mail.google.com", "www.google.com", "accounts.google.com")
SCREEN = "1280x800x24"
APPS = ("mail", "calendar", "contacts", "tasks")
# The addresses the program opens (src/window/serviceaddresses.h); Chromium's app windows get the same.
ADDRESSES = {
    "mail": "https://mail.google.com/mail/#inbox",
    "calendar": "https://www.google.com/calendar/render",
    "contacts": "https://www.google.com/contacts_v1/#contacts",
    "tasks": "https://mail.google.com/tasks/ig",
}
# The pane that ends up showing each application.
PANES = {"crm1": "mail", "crm2": "calendar", "crm3": "contacts", "crm4": "tasks"}
APP_PATHS = {"mail": "/mail/", "calendar": "/calendar/render", "contacts": "/contacts_v1/", "tasks": "/tasks/ig"}
# The flags both engines get for headless use, as the end-to-end tests give them.
COMMON_FLAGS = ["--disable-gpu"]
CHROMIUM_FLAGS = ["--no-sandbox", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--no-default-browser-check",
                  "--password-store=basic"]
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
LOAD_TIMEOUT = 120
# The user's day: the rest delay our program is given through its settings file (whole minutes), how long
# each application is looked at, and how long the user stays on Mail past the delay.
REST_MINUTES = 1
LOOK_SECONDS = 3.0
PAST_DELAY_SECONDS = 15.0
SETTINGS = "[Memory]\nRestHiddenAfter=%d\n" % REST_MINUTES
# The second signed-in account: its name (ours), the session cookie that tells its requests from the first
# account's, and the groups its added memory is shown in.
SECOND_ACCOUNT = "second"
SESSION_COOKIE = "PVSID"
KIND_GROUPS = ("browser", "renderers", "gpu-utility", "other")


def log(text):
    print("bench: " + text, file=sys.stderr, flush=True)


class Provider:
    """fakeprovider.py on 127.0.0.1 (--heavy unless heavy is false), ended when this script ends."""

    def __init__(self, work, heavy=True):
        pki = os.path.join(work, "pki")
        subprocess.run(["sh", os.path.join(PROVIDER_DIR, "make_pki.sh"), pki] + list(HOSTS), check=True,
                       stdout=subprocess.DEVNULL)
        self.ca = os.path.join(pki, "ca.crt")
        ready = os.path.join(work, "ready")
        if os.path.exists(ready):
            os.remove(ready)
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(PROVIDER_DIR, "fakeprovider.py")] + (["--heavy"] if heavy else []) +
            ["--cert", os.path.join(pki, "server.crt"), "--key", os.path.join(pki, "server.key"),
             "--ready-file", ready, "--watch-stdin"], stdin=subprocess.PIPE)
        deadline = time.monotonic() + 30
        while not os.path.exists(ready):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the fake provider did not start")
            time.sleep(0.05)
        with open(ready) as f:
            self.https_port, self.control_port = (int(p) for p in f.read().split()[:2])
        self.rules = ",".join("MAP %s 127.0.0.1:%d" % (h, self.https_port) for h in HOSTS) + ",MAP * ~NOTFOUND"

    def control(self, path):
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.control_port, path), timeout=10) as r:
            return r.read()

    def requests(self):
        return json.loads(self.control("/log"))

    def load_reports(self, entries=None, known=None):
        """Page-side load reports: app -> wall-clock seconds of its load event, the first of each. From the whole
        request log, or from entries (a part of it); with known (a set of sessions), only the reports made
        with a valid session that is not among known."""
        reports = {}
        for entry in self.requests() if entries is None else entries:
            parts = urllib.parse.urlsplit(entry["path"])
            if parts.path != "/heavy/loaded":
                continue
            if known is not None and (not entry.get("session") or session_of(entry) in known):
                continue
            query = urllib.parse.parse_qs(parts.query)
            app, t = query.get("app", [""])[0], query.get("t", [""])[0]
            if app in APPS and t.isdigit() and app not in reports:
                reports[app] = int(t) / 1000.0
        return reports

    def shown_reports(self, app, after):
        """The wall-clock time (s) of app's first report of a frame after it became visible, made after the
        wall-clock time after; None when there is none."""
        for entry in self.requests():
            parts = urllib.parse.urlsplit(entry["path"])
            if parts.path != "/heavy/shown":
                continue
            query = urllib.parse.parse_qs(parts.query)
            t = query.get("t", [""])[0]
            if query.get("app", [""])[0] == app and t.isdigit() and int(t) / 1000.0 >= after:
                return int(t) / 1000.0
        return None

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.process.stdin.close()


class Display:
    """An Xvfb server of its own for one run."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN,
                                         "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


class Compositor:
    """A headless weston of its own for one run (--platform wayland), its socket in the run's runtime folder."""

    SOCKET = "wayland-bench"

    def __init__(self, runtime):
        version = subprocess.run(["weston", "--version"], capture_output=True, text=True, timeout=30).stdout
        major = int(re.search(r"(\d+)\.", version).group(1))
        # weston 12 and later name their back-ends; earlier ones take the module's file name
        backend = "headless" if major >= 12 else "headless-backend.so"
        width, height = SCREEN.split("x")[:2]
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        env.pop("DISPLAY", None)
        self.process = subprocess.Popen(["weston", "--backend=" + backend, "--socket=" + self.SOCKET,
                                         "--width=" + width, "--height=" + height, "--idle-time=0"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(runtime, self.SOCKET)
        deadline = time.monotonic() + 20
        while not os.path.exists(socket):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("weston did not start")
            time.sleep(0.05)

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def process_tree(root, marker=None):
    """root and all its descendants that still live, and the processes whose command line names marker
    (helpers that leave the tree, such as Chromium's crash handlers, which its browser process starts
    with its profile folder on their command line and which then live under init)."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(ppid, []).append(int(name))
    tree, todo = [], [root]
    if marker:
        todo += [pid for pid in children.get(1, []) if marker in command_line(pid)]
    while todo:
        pid = todo.pop()
        if os.path.exists("/proc/%d" % pid) and pid not in tree:
            tree.append(pid)
            todo.extend(children.get(pid, []))
    return tree


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return ""


def engine_files(pid):
    """The (device, inode) of each engine library file pid maps (Qt WebEngine's, Chromium's)."""
    files = set()
    try:
        with open("/proc/%d/maps" % pid) as f:
            for line in f:
                fields = line.split(None, 5)
                if len(fields) == 6 and ("libQt6WebEngineCore" in fields[5] or "/usr/lib/chromium/" in fields[5]):
                    files.add((fields[3], fields[4]))
    except OSError:
        pass
    return files


def outside_sharers(tree):
    """Processes outside tree that map the very files of the side's engine library. PSS divides a shared page
    among all the processes that map it, so while another program of the same engine runs (a test suite, say),
    the side's PSS reads lower than it would alone. A program of the same engine in another root (the Debian
    13 root's, or the machine's own while the benchmark runs in a root) maps other files and does not count."""
    inside = set(tree)
    ours = set()
    for pid in tree:
        ours |= engine_files(pid)
    found = 0
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) in inside or int(name) == os.getpid():
            continue
        if ours & engine_files(int(name)):
            found += 1
    return found


def session_of(entry):
    """The session cookie a logged request carried, or None."""
    for item in entry.get("headers", {}).get("cookie", "").split(";"):
        name, _, value = item.strip().partition("=")
        if name == SESSION_COOKIE:
            return value
    return None


def pss_by_kind(tree):
    """PSS of the processes in tree by process kind (MB)."""
    kinds = {}
    for pid in tree:
        kind = kind_of(pid)
        # Renderers forked from a zygote keep the zygote's command line.
        if kind == "zygote" and kind_of(parent_of(pid)) == "zygote":
            kind = "renderer"
        kinds[kind] = kinds.get(kind, 0) + pss_kb(pid) / 1024.0
    return kinds


def kind_group(kind, browser_kind):
    """The group of a process kind in the second account's breakdown."""
    if kind == browser_kind:
        return "browser"
    if kind == "renderer":
        return "renderers"
    if kind == "gpu-process" or kind.startswith("utility"):
        return "gpu-utility"
    return "other"


def parent_of(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
    except OSError:
        return 0
    return int(stat[stat.rindex(")") + 2:].split()[1])


def rollup_kb(pid, field):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def pss_kb(pid):
    return rollup_kb(pid, "Pss")


def private_kb(pid):
    """The memory only pid maps (Private_Clean + Private_Dirty): unlike PSS, it does not move with the number
    of other processes that map the same libraries."""
    return rollup_kb(pid, "Private_Clean") + rollup_kb(pid, "Private_Dirty")


def cpu_ticks(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read()
    except OSError:
        return None
    rest = fields[fields.rindex(")") + 2:].split()
    return int(rest[11]) + int(rest[12])  # utime, stime


def context_switches(pid):
    """Voluntary plus involuntary context switches of a process's main thread."""
    total = 0
    try:
        with open("/proc/%d/task/%d/status" % (pid, pid)) as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                    total += int(line.split()[1])
    except OSError:
        return None
    return total


def kind_of(pid):
    """The kind of a process: the executable's name, or Chromium's --type (and utility sub-type)."""
    # Chromium rewrites its processes' titles into one string with spaces: command_line takes both forms.
    command = command_line(pid)
    if not command:
        return "?"
    kind = re.search(r"--type=(\S+)", command)
    if not kind:
        return os.path.basename(command.split(" ", 1)[0]) or "?"
    sub = re.search(r"--utility-sub-type=(\S+)", command)
    return kind.group(1) + (":" + sub.group(1).rsplit(".", 1)[-1] if sub else "")


class Run:
    """One side's run: a fresh profile and X server, the side's processes, and what was measured."""

    def __init__(self, side, pair, provider, options, work):
        self.side, self.pair, self.provider, self.options = side, pair, provider, options
        self.dir = tempfile.mkdtemp(prefix="%s-%d-" % (side, pair), dir=work)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.dir, "runtime")
        for folder in (self.home, self.runtime, os.path.join(self.dir, "config"), os.path.join(self.dir, "run")):
            os.makedirs(folder)
        os.chmod(self.runtime, 0o700)
        subprocess.run(["sh", os.path.join(PROVIDER_DIR, "make_nssdb.sh"), self.home, provider.ca], check=True,
                       stdout=subprocess.DEVNULL)
        self.display = None
        self.process = None
        self.helpers = []
        # Processes started for the second account that do not end by themselves (Chromium's second browser).
        self.second_roots = []
        self.result = {"pair": pair, "side": side}

    def environment(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT", "XDG", "CHROMIUM", "POSTVANE"))}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=os.path.join(self.dir, "config"))
        if isinstance(self.display, Compositor):
            env.update(WAYLAND_DISPLAY=Compositor.SOCKET, QT_QPA_PLATFORM="wayland")
        else:
            env.update(DISPLAY=self.display.name)
        return env

    def start(self):
        self.display = Compositor(self.runtime) if self.options.platform == "wayland" else Display()
        self.provider.control("/reset")
        self.provider.control("/auto-signin?on=1")
        self.provider.control("/clear-log")
        self.started = time.time()
        if self.side == "ours":
            self.start_ours()
        else:
            self.start_chromium()

    def start_ours(self):
        self.bench_log = os.path.join(self.dir, "bench.log")
        # The program keeps its settings in this folder when it exists (it never makes it itself).
        settings = os.path.join(self.dir, "config", "TORVEN Postvane")
        os.makedirs(settings)
        with open(os.path.join(settings, "pv.ini"), "w") as f:
            f.write(SETTINGS)
        self.process = subprocess.Popen([self.options.program], cwd=os.path.join(self.dir, "run"),
                                        env=self.our_environment(), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def our_environment(self):
        env = self.environment()
        flags = ['--host-resolver-rules="%s"' % self.provider.rules] + COMMON_FLAGS
        if self.options.our_flags:
            flags.append(self.options.our_flags)
        env.update(QTWEBENGINE_CHROMIUM_FLAGS=" ".join(flags), QTWEBENGINE_DISABLE_SANDBOX="1",
                   QT_LOGGING_RULES="qt.webenginecontext.info=false", POSTVANE_BENCH_LOG=self.bench_log)
        return env

    def chromium_command(self, app, profile="profile"):
        return ([self.options.chromium, "--user-data-dir=" + os.path.join(self.dir, profile),
                 "--host-resolver-rules=" + self.provider.rules] + COMMON_FLAGS + CHROMIUM_FLAGS
                + ["--app=" + ADDRESSES[app]])

    def start_chromium(self):
        self.process = subprocess.Popen(self.chromium_command("mail"), env=self.environment(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def open_other_chromium_windows(self, profile="profile"):
        # Like our program, which opens the other three applications once the mail application has
        # signed in: each call hands its window to the running browser process and ends.
        for app in APPS[1:]:
            helper = subprocess.Popen(self.chromium_command(app, profile), env=self.environment(),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.helpers.append(helper)

    def processes(self):
        tree = process_tree(self.process.pid, self.dir)
        for root in self.second_roots:
            tree += [pid for pid in process_tree(root.pid) if pid not in tree]
        return tree

    def our_log(self):
        """The program's benchmark log as lines split into at most five fields."""
        try:
            with open(self.bench_log) as f:
                return [line.split(" ", 4) for line in f.read().splitlines()]
        except OSError:
            return []

    def breakdown(self):
        """Seconds from process start to each start-up milestone that could be seen."""
        found = {}
        if self.side == "ours":
            for parts in self.our_log():
                name = None
                if len(parts) == 2 and parts[1] in ("application-made", "desktop-answered", "engine-started",
                                                    "window-shown"):
                    name = parts[1].replace("-", "_")
                elif len(parts) == 5 and parts[1] == "load-start" and parts[2] == "crm2":
                    name = "probe_load_start"
                if name and name not in found:
                    found[name] = float(parts[0]) - self.started
        for entry in self.provider.requests():
            path = urllib.parse.urlsplit(entry["path"]).path
            name = None
            if path == "/mail/feed/atom":
                name = "probe_at_server"
            elif path == "/mail/" and entry.get("session"):
                name = "mail_page_at_server"
            elif path == "/mail/":
                name = "first_mail_request_at_server"
            if name and name not in found:
                found[name] = entry["time"] - self.started
        for name, value in found.items():
            self.result["t_" + name] = value

    def our_load_ends(self):
        """From the program's load log: pane application -> wall-clock time of its first load that ended in
        the application's own page (after sign-in)."""
        ends = {}
        try:
            with open(self.bench_log) as f:
                lines = f.read().splitlines()
        except OSError:
            return ends
        for parts in (line.split(" ", 4) for line in lines):
            if len(parts) != 5 or parts[1] != "load-end" or parts[2] not in PANES:
                continue
            app = PANES[parts[2]]
            path = urllib.parse.urlsplit(parts[4]).path
            # Only a load that ended in a page counts (the program logs 200 for every one). The sign-in's last
            # redirect, from the accounts host to the inbox, is not followed but loaded afresh: the navigation
            # that the engine gives up ends with 0, and often already at the inbox's address, before the inbox
            # has even been asked for.
            if path == APP_PATHS[app] and parts[3] == "200" and app not in ends:
                ends[app] = float(parts[0])
        return ends

    def wait_until_loaded(self):
        deadline = time.monotonic() + LOAD_TIMEOUT
        opened_others = self.side == "ours"
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("%s ended early with %s" % (self.side, self.process.returncode))
            reports = self.provider.load_reports()
            if not opened_others and "mail" in reports:
                self.open_other_chromium_windows()
                opened_others = True
            ends = self.our_load_ends() if self.side == "ours" else reports
            if all(app in reports for app in APPS) and all(app in ends for app in APPS):
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("%s: not every application loaded within %d s" % (self.side, LOAD_TIMEOUT))
        for helper in self.helpers:
            helper.wait(30)
        # The same event on both sides: the mail page's own load event, as the page reports it.
        self.result["startup_s"] = reports["mail"] - self.started
        if self.side == "ours":
            self.result["t_mail_load_end_log"] = ends["mail"] - self.started
        self.result["all_loaded_s"] = max(ends.values()) - self.started
        self.breakdown()

    def memory(self, prefix):
        """PSS of the side's processes now, in all and by kind, into the result's keys with prefix."""
        tree = self.processes()
        self.result[prefix + "processes"] = len(tree)
        self.result[prefix + "pss_mb"] = sum(pss_kb(pid) for pid in tree) / 1024.0
        self.result["outside_sharers"] = max(self.result.get("outside_sharers", 0), outside_sharers(tree))
        kinds = pss_by_kind(tree)
        self.result[prefix + "pss_by_kind"] = " ".join("%s=%.0f" % kv for kv in sorted(kinds.items()))
        # The program's own process; Chromium's browser process.
        self.result[prefix + "root_mb"] = pss_kb(self.process.pid) / 1024.0
        self.result[prefix + "root_private_mb"] = private_kb(self.process.pid) / 1024.0
        # The main process's own memory (heap and other anonymous mappings), which no other process's
        # mapping of the same libraries lowers as it does PSS.
        self.result[prefix + "root_anon_mb"] = rollup_kb(self.process.pid, "Anonymous") / 1024.0

    def keys(self, keys):
        """Types keys (xdotool's names) into our window, as the user would."""
        env = self.environment()
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^TORVEN"], env=env,
                               capture_output=True, text=True, timeout=30).stdout.split()
        if not found:
            raise RuntimeError("the program's window was not found on its display")
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], env=env, check=True, timeout=30)
        subprocess.run(["xdotool", "key", keys], env=env, check=True, timeout=30)

    def users_day(self):
        """Each application shown once, then Mail for longer than the rest delay; Chromium's windows are
        left as they are for the same time. Ours: after each key, the time from the key to the shown page's
        first frame after it became visible (the page's own report), and the program's own process."""
        switches, own = {}, ["start=%.0f" % (pss_kb(self.process.pid) / 1024.0)]
        private = ["start=%.0f" % (private_kb(self.process.pid) / 1024.0)]
        for key, app in (("ctrl+2", "calendar"), ("ctrl+3", "contacts"), ("ctrl+4", "tasks"), ("ctrl+1", "mail")):
            pressed = time.time()
            if self.side == "ours":
                self.keys(key)
            time.sleep(LOOK_SECONDS)
            if self.side == "ours":
                shown = self.provider.shown_reports(app, pressed)
                if shown is not None:
                    switches[app] = (shown - pressed) * 1000.0
                own.append("%s=%.0f" % (app, pss_kb(self.process.pid) / 1024.0))
                private.append("%s=%.0f" % (app, private_kb(self.process.pid) / 1024.0))
        if switches:
            self.result["day_switch_by_app"] = " ".join("%s=%.0f" % kv for kv in switches.items())
            self.result["switch_ms"] = statistics.median(switches.values())
            self.result["day_root_steps"] = " ".join(own)
            self.result["day_root_private_steps"] = " ".join(private)
        time.sleep(REST_MINUTES * 60 + PAST_DELAY_SECONDS)
        if self.process.poll() is not None:
            raise RuntimeError("%s ended during the day with %s" % (self.side, self.process.returncode))
        self.memory("day_")
        if self.side == "ours":
            # Shown once, each application was loaded; the log shows that the panes did not load again.
            self.result["day_loads"] = sum(1 for parts in self.our_log() if len(parts) == 5 and parts[1] == "load-end")

    def measure(self):
        time.sleep(self.options.settle)
        if self.process.poll() is not None:
            raise RuntimeError("%s ended before the measurement with %s" % (self.side, self.process.returncode))
        self.memory("")
        if not self.options.no_day:
            self.users_day()

        requests_before = len(self.provider.requests())
        ticks_before = {pid: cpu_ticks(pid) for pid in self.processes()}
        switches_before = context_switches(self.process.pid)
        begin = time.monotonic()
        time.sleep(self.options.idle)
        ticks_after = {pid: cpu_ticks(pid) for pid in self.processes()}
        switches_after = context_switches(self.process.pid)
        elapsed = time.monotonic() - begin
        used = 0
        for pid, after in ticks_after.items():
            if after is not None:
                # A process that appeared during the window counts from zero.
                used += after - (ticks_before.get(pid) or 0)
        self.result["idle_cpu_pct"] = 100.0 * used / CLOCK_TICKS / elapsed
        root = self.process.pid
        if ticks_after.get(root) is not None and ticks_before.get(root) is not None:
            used = ticks_after[root] - ticks_before[root]
            self.result["idle_cpu_root_pct"] = 100.0 * used / CLOCK_TICKS / elapsed
        self.result["main_wakeups_per_s"] = (switches_after - switches_before) / elapsed
        self.result["idle_requests"] = len(self.provider.requests()) - requests_before
        tree = self.processes()
        self.result["pss_after_idle_mb"] = sum(pss_kb(pid) for pid in tree) / 1024.0
        self.result["outside_sharers"] = max(self.result["outside_sharers"], outside_sharers(tree))
        if self.process.poll() is not None:
            raise RuntimeError("%s ended during the measurement with %s" % (self.side, self.process.returncode))

    def second_account(self):
        """What a second signed-in account adds, taken after every other figure of the run. Ours: `postvane
        --account second`, started in the same working folder and environment, hands the account over to the
        running program and ends; the program opens the account's window over a profile of its own, which signs
        in (the provider's sign-in page submits itself) and loads the four applications. Chromium, which has no
        such thing, gets for reference a second profile: a second browser process with the four app windows.
        The memory is taken the settle time after the last of the second account's applications reported its
        load, as the first figure is."""
        if self.process.poll() is not None:
            raise RuntimeError("%s ended before the second account with %s" % (self.side, self.process.returncode))
        before_tree = self.processes()
        before = pss_by_kind(before_tree)
        log_before = self.provider.requests()
        mark = len(log_before)
        # The sessions seen so far are the first account's: the second account's requests carry another.
        known = {session_of(entry) for entry in log_before} - {None}
        started = time.time()
        if self.side == "ours":
            with open(os.path.join(self.dir, "config", "TORVEN Postvane", "pv-%s.ini" % SECOND_ACCOUNT), "w") as f:
                f.write(SETTINGS)
            try:
                handover = subprocess.run([self.options.program, "--account", SECOND_ACCOUNT],
                                          cwd=os.path.join(self.dir, "run"), env=self.our_environment(),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            except subprocess.TimeoutExpired:
                raise RuntimeError("postvane --account %s did not end within 60 s" % SECOND_ACCOUNT)
            self.result["second_handover_rc"] = handover.returncode
            if handover.returncode != 0:
                raise RuntimeError("postvane --account %s ended with %d instead of handing over"
                                   % (SECOND_ACCOUNT, handover.returncode))
        else:
            profile = "profile-" + SECOND_ACCOUNT
            self.second_roots.append(subprocess.Popen(self.chromium_command("mail", profile), env=self.environment(),
                                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        opened_others = self.side == "ours"
        deadline = time.monotonic() + LOAD_TIMEOUT
        while True:
            if self.process.poll() is not None:
                raise RuntimeError("%s ended during the second account's start with %s"
                                   % (self.side, self.process.returncode))
            for root in self.second_roots:
                if root.poll() is not None:
                    raise RuntimeError("Chromium's second browser ended early with %s" % root.returncode)
            entries = self.provider.requests()[mark:]
            reports = self.provider.load_reports(entries, known)
            if not opened_others and "mail" in reports:
                self.open_other_chromium_windows(profile)
                opened_others = True
            if all(app in reports for app in APPS):
                break
            if time.monotonic() > deadline:
                raise RuntimeError("%s: not every application of the second account loaded within %d s"
                                   % (self.side, LOAD_TIMEOUT))
            time.sleep(0.1)
        for helper in self.helpers:
            helper.wait(30)
        self.result["second_loaded_s"] = max(reports.values()) - started
        time.sleep(self.options.settle)
        if self.process.poll() is not None:
            raise RuntimeError("%s ended during the second account's settle time with %s"
                               % (self.side, self.process.returncode))
        tree = self.processes()
        after = pss_by_kind(tree)
        entries = self.provider.requests()[mark:]
        new_sessions = {session_of(entry) for entry in entries if entry.get("session")} - known - {None}
        self.result["second_sessions"] = len(new_sessions)
        self.result["second_session_requests"] = sum(
            1 for entry in entries if entry.get("session") and session_of(entry) in new_sessions)
        self.result["second_first_session_requests"] = sum(1 for entry in entries if session_of(entry) in known)
        self.result["second_pss_mb"] = sum(after.values())
        self.result["second_added_mb"] = sum(after.values()) - sum(before.values())
        self.result["second_processes_added"] = len(tree) - len(before_tree)
        groups = dict.fromkeys(KIND_GROUPS, 0.0)
        browser_kind = kind_of(self.process.pid)
        for kind in set(before) | set(after):
            groups[kind_group(kind, browser_kind)] += after.get(kind, 0.0) - before.get(kind, 0.0)
        self.result["second_added_by_kind"] = " ".join("%s=%.0f" % (g, groups[g]) for g in KIND_GROUPS)
        self.result["outside_sharers"] = max(self.result.get("outside_sharers", 0), outside_sharers(tree))

    def stop(self):
        for helper in self.helpers:
            if helper.poll() is None:
                helper.kill()
                helper.wait()
        if self.process:
            tree = self.processes()
            for root in [self.process] + self.second_roots:
                root.send_signal(signal.SIGTERM)
            for root in [self.process] + self.second_roots:
                try:
                    root.wait(30)
                except subprocess.TimeoutExpired:
                    root.kill()
                    root.wait()
            for pid in tree:
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
        if self.display:
            self.display.stop()
        shutil.rmtree(self.dir, ignore_errors=True)


def run_once(side, pair, provider, options, work):
    run = Run(side, pair, provider, options, work)
    try:
        run.start()
        run.wait_until_loaded()
        run.measure()
        if not options.no_second:
            run.second_account()
    except Exception as error:  # one failed run is reported, the benchmark goes on
        run.result["error"] = str(error)
        kept = os.path.join(work, "failed-%s-%d" % (side, pair))
        shutil.rmtree(kept, ignore_errors=True)
        os.makedirs(kept)
        with open(os.path.join(kept, "requests.json"), "wb") as f:
            f.write(provider.control("/log"))
        if os.path.exists(os.path.join(run.dir, "bench.log")):
            shutil.copy(os.path.join(run.dir, "bench.log"), kept)
        log("pair %d, %s: %s (the program's load log and the provider's requests are in %s)"
            % (pair, side, error, kept))
    finally:
        run.stop()
    log("pair %d, %s: %s" % (pair, side, ", ".join(
        "%s=%s" % (k, ("%.3f" % v) if isinstance(v, float) else v)
        for k, v in run.result.items() if k not in ("pair", "side"))))
    return run.result


FIGURES = [
    # key, label, unit, format
    ("pss_mb", "Memory: PSS of all processes, four applications loaded", "MB", "%.0f"),
    ("day_pss_mb", "Memory after a user's day: each application shown once, then Mail past the rest delay",
     "MB", "%.0f"),
    ("pss_after_idle_mb", "Memory at the end of the idle window (after the day)", "MB", "%.0f"),
    ("day_root_mb", "The program's own process after the day (Chromium: its browser process)", "MB", "%.0f"),
    ("startup_s", "Start-up: process start to the mail page's own load event after sign-in", "s", "%.2f"),
    ("all_loaded_s", "Process start to all four applications loaded", "s", "%.2f"),
    ("idle_cpu_pct", "Idle CPU of all processes", "% of a core", "%.2f"),
    ("idle_cpu_root_pct", "Idle CPU of the main process alone (Chromium: its browser process)", "% of a core",
     "%.2f"),
    ("main_wakeups_per_s", "Main-thread wake-ups while idle (Chromium: its browser process's)", "per s", "%.2f"),
    ("switch_ms", "Switch: a menu key to the shown page's first new frame, median of the day's four (ours only)",
     "ms", "%.0f"),
    ("processes", "Processes, four applications loaded", "", "%d"),
    ("day_processes", "Processes after the day", "", "%d"),
    ("second_added_mb", "Second signed-in account: added memory (Chromium has no counterpart: the figure is a"
     " second profile's, a second browser process with four app windows, for reference)", "MB", "%.0f"),
]

BREAKDOWN = [
    # key, milestone; seconds from process start
    ("t_application_made", "application object made (program)"),
    ("t_desktop_answered", "the desktop's colour scheme and accessibility known (program)"),
    ("t_engine_started", "engine started (first pane made)"),
    ("t_probe_load_start", "sign-in probe's load started (program)"),
    ("t_window_shown", "window shown (program)"),
    ("t_probe_at_server", "probe's request reaches the provider"),
    ("t_first_mail_request_at_server", "first mail page request reaches the provider (signed out)"),
    ("t_mail_page_at_server", "signed-in mail page request reaches the provider"),
    ("startup_s", "mail page's own load event, as the page reports it (the start-up figure)"),
    ("t_mail_load_end_log", "mail pane's load end in the program's log (ours only)"),
    ("all_loaded_s", "all four applications loaded"),
]


def spread(values, fmt):
    if not values:
        return "-"
    return " / ".join(fmt % v for v in (min(values), statistics.median(values), max(values)))


def table(results, options, versions):
    pairs = sorted({r["pair"] for r in results})
    by = {(r["pair"], r["side"]): r for r in results}
    lines = [
        "# Benchmark: TORVEN Postvane against four Chromium app windows",
        "",
        "%s; %d pairs (ours, then Chromium), settle %g s, idle window %g s; %s." % (
            time.strftime("%Y-%m-%d %H:%M", time.localtime()), len(pairs), options.settle, options.idle,
            versions),
        "",
        "Each cell: min / median / max over the runs. Ratio: ours / Chromium's, per pair.",
        "",
        "| Figure | Unit | TORVEN Postvane | Chromium, 4 app windows | Ratio |",
        "|---|---|---|---|---|",
    ]
    for key, label, unit, fmt in FIGURES:
        ours = [r[key] for r in results if r["side"] == "ours" and key in r]
        theirs = [r[key] for r in results if r["side"] == "chromium" and key in r]
        ratios = [by[(p, "ours")][key] / by[(p, "chromium")][key] for p in pairs
                  if key in by.get((p, "ours"), {}) and by.get((p, "chromium"), {}).get(key)]
        lines.append("| %s | %s | %s | %s | %s |" % (label, unit, spread(ours, fmt), spread(theirs, fmt),
                                                    spread(ratios, "%.2f")))
    lines += [
        "",
        "Start-up breakdown: seconds from process start, min / median / max over the runs.",
        "",
        "| Milestone | TORVEN Postvane | Chromium, 4 app windows |",
        "|---|---|---|",
    ]
    for key, label in BREAKDOWN:
        ours = [r[key] for r in results if r["side"] == "ours" and key in r]
        theirs = [r[key] for r in results if r["side"] == "chromium" and key in r]
        if ours or theirs:
            lines.append("| %s | %s | %s |" % (label, spread(ours, "%.3f"), spread(theirs, "%.3f")))
    lines += [
        "",
        "Memory by process kind (MB, median over the runs): four applications loaded; after the day.",
        "",
        "| Side | Loaded | After the day |",
        "|---|---|---|",
    ]
    for side, name in (("ours", "TORVEN Postvane"), ("chromium", "Chromium, 4 app windows")):
        cells = []
        for key in ("pss_by_kind", "day_pss_by_kind"):
            per_kind = {}
            for r in results:
                if r["side"] == side and r.get(key):
                    for item in r[key].split():
                        kind, _, value = item.rpartition("=")
                        per_kind.setdefault(kind, []).append(float(value))
            cells.append(" ".join("%s=%.0f" % (k, statistics.median(v)) for k, v in sorted(per_kind.items()))
                         or "-")
        lines.append("| %s | %s | %s |" % (name, cells[0], cells[1]))
    if any("second_added_by_kind" in r for r in results):
        lines += [
            "",
            "Second signed-in account: added memory by process kind (MB, median over the runs; Chromium: a second",
            "profile, for reference).",
            "",
            "| Side | %s | In all |" % " | ".join(KIND_GROUPS),
            "|---|%s---|" % ("---|" * len(KIND_GROUPS)),
        ]
        for side, name in (("ours", "TORVEN Postvane"), ("chromium", "Chromium, a second profile")):
            per_group = {}
            for r in results:
                if r["side"] == side and r.get("second_added_by_kind"):
                    for item in r["second_added_by_kind"].split():
                        group, _, value = item.rpartition("=")
                        per_group.setdefault(group, []).append(float(value))
            added = [r["second_added_mb"] for r in results if r["side"] == side and "second_added_mb" in r]
            if added:
                lines.append("| %s | %s | %.0f |" % (name, " | ".join(
                    "%.0f" % statistics.median(per_group[g]) if g in per_group else "-" for g in KIND_GROUPS),
                                                     statistics.median(added)))
    errors = [r for r in results if "error" in r]
    lines += [
        "",
        "Notes:",
        "- Both sides start with a fresh profile and signed out; the fake provider's sign-in page submits itself",
        "  (a user who signs in at once). Ours: the probe meets the challenge, the mail pane signs in, then the other",
        "  three panes load. Chromium: one browser process opened with the mail app window, which signs in; then",
        "  the other three app windows are opened in the same profile (signed in by then).",
        "- Start-up ends, on both sides, at the signed-in mail page's own load event: the page's clock at its",
        "  load event, which it reports to the fake provider. The program's own log line for the mail pane's load",
        "  end (POSTVANE_BENCH_LOG, the first at the inbox that ended in the page) is in the breakdown only.",
        "- Memory: sum of Pss from /proc/PID/smaps_rollup over the side's whole process tree (with Chromium's crash",
        "  handlers, which live outside it), %g s after the last application reported its load, and again at the"
        % options.settle,
        "  end of the idle window. Idle: utime+stime of every process of the side over the idle window;",
        "  wake-ups: voluntary + involuntary context switches of the main thread (ours: the program's; Chromium:",
        "  its browser process's). Each side runs on %s of its own (%s), with --disable-gpu; nothing but"
        % ("a headless weston" if options.platform == "wayland" else "an Xvfb", SCREEN),
        "  loopback is reachable, and the provider's host names are mapped to it on both sides.",
        "- The user's day: once the memory above is taken, the user shows Calendar, Contacts, Tasks and Mail",
        "  (Ctrl+2, 3, 4, 1 typed into our window; %g s each), then stays on Mail for the rest delay and %g s more."
        % (LOOK_SECONDS, PAST_DELAY_SECONDS),
        "  Ours is given a rest delay of %d minute through its settings file ([Memory] RestHiddenAfter=%d), so"
        % (REST_MINUTES, REST_MINUTES),
        "  that its hidden contacts and tasks panes rest by then; Chromium's four app windows stay as they are for",
        "  the same time (they know nothing of the kind). The idle window follows the day: ours idles with two",
        "  panes resting.",
        "- The program's engine is the Chromium that Qt WebEngine carries (102 in Qt 6.4, 122 in Qt 6.8), older",
        "  than Debian's chromium here.",
        "- Goals: start-up to the inbox's load event at most 0.8 x Chromium's, all four loaded at most 0.55 x,",
        "  memory after the day at most 0.5 x and the program's own process then at most 80 MB; idle CPU and",
        "  wake-ups no worse than before.",
        "- Switch (ours): for each key of the day, from just before the key is typed (xdotool) to the shown page's",
        "  report of its first frame after it became visible (two animation frames after its visibilitychange,",
        "  /heavy/shown); the median of the day's four switches. Own process: its PSS alone (Chromium: its",
        "  browser process's), after the day; `day_root_steps` in the CSV has it after each switch, and",
        "  `day_root_private_steps` its private memory (which other programs mapping the same libraries do not",
        "  move).",
    ]
    if not options.no_second:
        lines += [
            "- Second signed-in account, taken last (after the idle window, so that no figure above is touched):",
            "  ours: `postvane --account %s` started in the same working folder and environment hands the account"
            % SECOND_ACCOUNT,
            "  over to the running program and ends (exit 0); the program opens a second window over a second engine",
            "  profile, which signs in and loads its four applications. Chromium has no counterpart: a second profile",
            "  is a second browser process; for reference, its side starts one (a second --user-data-dir) with the",
            "  four app windows. Added memory: the side's PSS %g s after the last of the second account's pages"
            % options.settle,
            "  reported its load (with a session the first account's requests did not carry), less its PSS just",
            "  before the start; the first account is then idle, ours with two panes resting. Groups: browser (our",
            "  program's process; Chromium's browser processes), renderers, GPU-utility (the GPU and utility",
            "  processes), other (zygotes, crash handlers).",
        ]
    disturbed = [r for r in results if r.get("outside_sharers")]
    if disturbed:
        lines.append("- Runs during which other processes mapped the same engine library (so that their PSS reads"
                     " lower): " + ", ".join("pair %d %s" % (r["pair"], r["side"]) for r in disturbed) + ".")
    if options.our_flags:
        lines.append("- Extra engine flags for ours in this run: `%s`." % options.our_flags)
    if options.cpus:
        lines.append("- Both sides, the fake provider and the X servers ran on CPUs %s only (`--cpus`), one side at a"
                     " time." % options.cpus)
    if options.note:
        lines.append("- " + options.note)
    if errors:
        lines.append("- Failed runs: " + "; ".join("pair %d %s: %s" % (r["pair"], r["side"], r["error"])
                                                 for r in errors))
    return "\n".join(lines) + "\n"


def versions(options):
    found = []
    try:
        # Debian's chromium wrapper may complain on standard error; only the version counts.
        out = subprocess.run([options.chromium, "--version"], capture_output=True, text=True, timeout=30).stdout
        found.append(out.strip())
    except (OSError, subprocess.TimeoutExpired):
        pass
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6webenginecore6"], capture_output=True,
                             text=True, timeout=30).stdout
        found.append("Qt WebEngine " + out.strip())
    except (OSError, subprocess.TimeoutExpired):
        pass
    found.append("%d cores, Linux %s" % (os.cpu_count(), platform.release()))
    if len(os.sched_getaffinity(0)) < os.cpu_count():
        found.append("both sides pinned to CPUs %s" % cpu_list())
    return ", ".join(found)


def cpu_list():
    return ",".join(str(c) for c in sorted(os.sched_getaffinity(0)))


def release():
    """The system's name and version, as /etc/os-release gives them."""
    try:
        with open("/etc/os-release") as f:
            for line in f:
                if line.startswith("PRETTY_NAME="):
                    return line.split("=", 1)[1].strip().strip('"')
    except OSError:
        pass
    return platform.system()


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=60.0, help="idle window in seconds")
    parser.add_argument("--settle", type=float, default=20.0, help="seconds after all loaded, before measuring")
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "postvane"))
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--our-flags", default="", help="extra Chromium flags for our engine (to try levers)")
    parser.add_argument("--only", choices=("ours", "chromium"), help="run one side only")
    parser.add_argument("--platform", choices=("x11", "wayland"), default="x11",
                        help="the program's window system: an Xvfb, or a headless weston (with --only ours --no-day)")
    parser.add_argument("--no-day", action="store_true", help="leave out the user's day (and its wait)")
    parser.add_argument("--no-second", action="store_true", help="leave out the second signed-in account")
    parser.add_argument("--out", default=os.path.join(ROOT, "bench", "results"))
    parser.add_argument("--name", default="latest",
                        help="file names of the results: NAME.md, NAME.csv, NAME.svg, NAME-startup.svg")
    parser.add_argument("--cpus", default="",
                        help="run everything (both sides, the provider, the X servers) on these CPUs only, e.g. 13,14")
    parser.add_argument("--note", default="", help="a sentence for the results' notes, e.g. that the machine was shared")
    options = parser.parse_args(argv)
    if options.pairs < 1 or options.idle <= 0 or options.settle < 0:
        parser.error("pairs must be at least 1, idle above 0 and settle not below 0")
    if options.platform == "wayland" and (options.only != "ours" or not options.no_day):
        # Chromium's side and the user's day (keys typed with xdotool) need an X display.
        parser.error("--platform wayland goes with --only ours --no-day")
    if options.cpus:
        try:
            cpus = {int(c) for c in options.cpus.split(",")}
            # Inherited by every process started from here on: both sides alike.
            os.sched_setaffinity(0, cpus)
        except (ValueError, OSError) as error:
            parser.error("--cpus %s: %s" % (options.cpus, error))

    work = os.path.join(ROOT, "build", "bench")
    os.makedirs(work, exist_ok=True)
    provider = Provider(work)
    results = []
    try:
        for pair in range(1, options.pairs + 1):
            for side in ("ours", "chromium"):
                if options.only in (None, side):
                    results.append(run_once(side, pair, provider, options, work))
    finally:
        provider.stop()

    os.makedirs(options.out, exist_ok=True)
    columns = ["pair", "side", "startup_s", "all_loaded_s", "pss_mb", "day_pss_mb",
               "pss_after_idle_mb", "processes", "day_processes", "idle_cpu_pct", "idle_cpu_root_pct",
               "main_wakeups_per_s", "idle_requests", "pss_by_kind", "day_pss_by_kind", "root_anon_mb", "day_root_anon_mb", "day_loads",
               "second_added_mb", "second_added_by_kind", "second_pss_mb", "second_processes_added",
               "second_loaded_s", "second_handover_rc", "second_sessions", "second_session_requests",
               "second_first_session_requests"]
    columns += ["day_root_mb", "root_mb", "root_private_mb", "day_root_private_mb", "switch_ms", "day_switch_by_app",
                "day_root_steps", "day_root_private_steps"]
    columns += [key for key, _ in BREAKDOWN if key.startswith("t_")] + ["outside_sharers", "error"]
    with open(os.path.join(options.out, options.name + ".csv"), "w", newline="") as f:
        writer = csv.DictWriter(f, columns)
        writer.writeheader()
        for r in results:
            writer.writerow({k: (round(v, 4) if isinstance(v, float) else v) for k, v in r.items()})
    found_versions = versions(options)
    text = table(results, options, found_versions)
    with open(os.path.join(options.out, options.name + ".md"), "w") as f:
        f.write(text)
    print(text)
    try:
        import figures
        drawn = figures.draw(os.path.join(options.out, options.name + ".csv"), "%s, %s, %d pairs%s" % (
            release(), time.strftime("%Y-%m-%d"), len({r["pair"] for r in results}),
            ", CPUs " + cpu_list() if options.cpus else ""))
        log("figures drawn: " + ", ".join(drawn))
    except ImportError as error:
        log("no figures drawn (%s): install python3-matplotlib" % error)
    return 1 if any("error" in r for r in results) else 0


if __name__ == "__main__":
    sys.exit(main())
