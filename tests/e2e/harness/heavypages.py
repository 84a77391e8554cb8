# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pages of realistic weight for the four applications, served by the fake provider under --heavy.

Each application page loads one generated script of a few MB, laid out like a bundled web application:
thousands of small modules of which a part runs at start, a block of data, and a start-up routine that
builds a few thousand DOM nodes and then keeps a light periodic timer (bookkeeping every two seconds,
and a clock in the status line that changes once a minute).
At the page's load event the script reports a wall-clock timestamp to /heavy/loaded, so that the time a
page finished loading can be read from the provider's request log on any browser; and each time the page
becomes visible, the time of its first frame after that (two animation frames on: the first frame's
callbacks run before it is drawn) to /heavy/shown.

Everything is generated from fixed numbers: the same bytes on every run and every machine.
"""

import html

# name, page title, script size in bytes, rows, cells per row (every cell is an element with a text node)
APPS = {
    "mail": ("Inbox - Fake Mail", 3_000_000, 600, 5),
    "calendar": ("Calendar - Fake", 2_000_000, 420, 6),
    "contacts": ("Contacts - Fake", 1_500_000, 700, 4),
    "tasks": ("Tasks - Fake", 1_000_000, 500, 4),
}

# The share of modules that the start-up routine runs: the rest is parsed only, as in a real bundle.
STARTUP_MODULES_PERCENT = 10
TIMER_MS = 2000

WORDS = ("account agenda alpha archive attach board budget calendar call client contact draft event "
         "filter folder forward friday invoice label march meeting memo monday note offer order plan "
         "project quarter receipt reminder report review schedule sprint status summary task team thread "
         "ticket travel update urgent weekly").split()


class Numbers:
    """A small linear congruential generator: the same sequence everywhere, no library involved."""

    def __init__(self, start):
        self.state = start & 0xFFFFFFFF

    def next(self, bound):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) % bound

    def words(self, count):
        return " ".join(WORDS[self.next(len(WORDS))] for _ in range(count))


def module_source(index, numbers):
    """One module of the bundle: a function with some arithmetic, strings and a small object."""
    k = numbers.next(97) + 3
    return (
        "M[%d] = function (module, require) {\n"
        "  var label = %r, base = %d;\n"
        "  function step(value, count) {\n"
        "    var total = value + base;\n"
        "    for (var i = 0; i < count; i++) { total = (total * %d + i) %% 1000003; }\n"
        "    return total;\n"
        "  }\n"
        "  function describe(total) {\n"
        "    if (total %% 7 === 3) { return label.split(' ').map(function (w) { return w + total; }).join('-'); }\n"
        "    return { id: %d, label: label, score: total, tags: [%r, %r] };\n"
        "  }\n"
        "  module.exports = { step: step, describe: describe, weight: %d };\n"
        "};\n" % (index, numbers.words(4), numbers.next(100000), k, index, WORDS[numbers.next(len(WORDS))],
                  WORDS[numbers.next(len(WORDS))], numbers.next(1000)))


def app_script(name):
    """The generated script of one application, as bytes."""
    title, size, rows, cells = APPS[name]
    numbers = Numbers(sum(name.encode("ascii")) * 7919)
    parts = ["/* %s: generated application bundle */\n\"use strict\";\nvar M = {};\n" % name]
    length = len(parts[0])
    data = []
    for _ in range(rows):
        data.append([numbers.words(1 + numbers.next(6)) for _ in range(cells)])
    data_source = "var DATA = [\n%s\n];\n" % ",\n".join(
        "[%s]" % ",".join("%r" % cell for cell in row) for row in data)
    tail = """
var cache = {};
function require(id) {
  if (!cache[id]) { var module = { exports: {} }; M[id](module, require); cache[id] = module.exports; }
  return cache[id];
}
function start() {
  var count = Object.keys(M).length, sum = 0;
  for (var id = 0; id < count; id += Math.round(100 / %(share)d)) {
    var m = require(id);
    sum = (sum + m.step(m.weight, 20)) %% 1000003;
    m.describe(sum);
  }
  var root = document.getElementById("app");
  var status = document.createElement("p");
  status.id = "status";
  root.appendChild(status);
  var table = document.createElement("table");
  for (var r = 0; r < DATA.length; r++) {
    var row = document.createElement("tr");
    row.className = r %% 2 ? "odd" : "even";
    for (var c = 0; c < DATA[r].length; c++) {
      var cell = document.createElement("td");
      cell.textContent = DATA[r][c];
      row.appendChild(cell);
    }
    table.appendChild(row);
  }
  root.appendChild(table);
  var ticks = 0, started = Date.now(), shown = "";
  // The application's light periodic work: some bookkeeping, and a clock in the status line that
  // changes (and so repaints) once a minute.
  setInterval(function () {
    ticks++;
    sum = (sum + require(ticks %% count).step(ticks, 5)) %% 1000003;
    var text = %(app)r + " up " + Math.floor((Date.now() - started) / 60000) + " min";
    if (text !== shown) { status.textContent = shown = text; }
  }, %(timer)d);
  status.textContent = %(app)r + " ready";
}
start();
window.addEventListener("load", function () {
  var t = Date.now();
  var report = "/heavy/loaded?app=%(app)s&t=" + t;
  if (!navigator.sendBeacon(report)) { new Image().src = report; }
});
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState !== "visible") { return; }
  requestAnimationFrame(function () {
    requestAnimationFrame(function () {
      var report = "/heavy/shown?app=%(app)s&t=" + Date.now();
      if (!navigator.sendBeacon(report)) { new Image().src = report; }
    });
  });
});
""" % {"share": STARTUP_MODULES_PERCENT, "app": name, "timer": TIMER_MS}
    budget = size - len(data_source) - len(tail)
    index = 0
    while length < budget:
        source = module_source(index, numbers)
        parts.append(source)
        length += len(source)
        index += 1
    parts.append(data_source)
    parts.append(tail)
    return "".join(parts).encode("utf-8")


def app_page(name):
    """The HTML page of one application: its title, a little style, the container and the script."""
    title = APPS[name][0]
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title>\n"
            "<style>body{font:13px sans-serif;margin:0}table{border-collapse:collapse;width:100%%}"
            "td{padding:2px 6px;border-bottom:1px solid #ddd}tr.odd{background:#f6f8fa}"
            "#status{margin:4px 8px;color:#555}</style></head>\n"
            "<body>\n<h1>%s</h1>\n<div id=\"app\"></div>\n<script src=\"/heavy/%s.js\"></script>\n"
            "</body></html>\n" % (html.escape(title), html.escape(title.split(" - ")[0]), name)).encode("utf-8")


class HeavyPages:
    """The four pages and scripts, generated once."""

    def __init__(self):
        self.pages = {name: app_page(name) for name in APPS}
        self.scripts = {name: app_script(name) for name in APPS}
