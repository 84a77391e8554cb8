#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmark's results as pictures (python3-matplotlib from Debian's archive; bench/run.sh installs it).

  NAME.svg          each figure: ours beside Chromium's, the bar at the median, the line from the smallest to
                    the largest run, a dot per run (the spread over the pairs), the median ratio in the title,
                    a dashed line at the goal where there is one
  NAME-startup.svg  the start-up breakdown: each milestone on a time axis, both sides, median with the
                    spread of the runs

Used by bench.py after a run, or alone on a run's CSV: python3 bench/figures.py bench/results/latest.csv
"""

import csv
import os
import statistics
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402 (the back end is chosen first)

SIDES = (("ours", "TORVEN Postvane", "#1f6fb4"), ("chromium", "Chromium, 4 app windows", "#c0504d"))
# key, short title, unit
PANELS = [
    ("pss_mb", "Memory, four loaded", "MB"),
    ("day_pss_mb", "Memory after the day", "MB"),
    ("day_root_mb", "Own / browser process after the day", "MB"),
    ("second_added_mb", "A second account adds", "MB"),
    ("startup_s", "Start-up to the inbox's load event", "s"),
    ("all_loaded_s", "Start-up to all four loaded", "s"),
    ("idle_cpu_pct", "Idle CPU, all processes", "% of a core"),
    ("main_wakeups_per_s", "Main-thread wake-ups, idle", "per s"),
    ("switch_ms", "Menu key to the page's new frame", "ms"),
]
# The goals: a ratio to Chromium's median, or a figure of our own ("at most").
GOALS = {
    "startup_s": ("ratio", 0.8),
    "all_loaded_s": ("ratio", 0.55),
    "day_pss_mb": ("ratio", 0.5),
    "day_root_mb": ("at most", 80.0),
}
# key, milestone, in the order they happen
MILESTONES = [
    ("t_application_made", "application object made"),
    ("t_desktop_answered", "desktop's colour scheme known"),
    ("t_engine_started", "engine started"),
    ("t_window_shown", "window shown"),
    ("t_probe_at_server", "probe at the provider"),
    ("t_first_mail_request_at_server", "first mail request (signed out)"),
    ("t_mail_page_at_server", "signed-in mail request"),
    ("startup_s", "inbox's load event"),
    ("all_loaded_s", "all four loaded"),
]


def number(value):
    try:
        return float(value)
    except (TypeError, ValueError):
        return None


def values(rows, side, key):
    found = [number(r.get(key)) for r in rows if r.get("side") == side]
    return [v for v in found if v is not None]


def ratio(rows, key):
    by = {(r.get("pair"), r.get("side")): number(r.get(key)) for r in rows}
    pairs = sorted({r.get("pair") for r in rows})
    found = [by[(p, "ours")] / by[(p, "chromium")] for p in pairs
             if by.get((p, "ours")) is not None and by.get((p, "chromium"))]
    return statistics.median(found) if found else None


def draw_figures(rows, title, path):
    columns = 3
    lines = (len(PANELS) + columns - 1) // columns
    figure, axes = plt.subplots(lines, columns, figsize=(11, 3.1 * lines))
    for axis, (key, label, unit) in zip(axes.flat, PANELS):
        for index, (side, _, colour) in enumerate(SIDES):
            found = values(rows, side, key)
            if not found:
                continue
            median = statistics.median(found)
            axis.bar(index, median, width=0.6, color=colour, alpha=0.8)
            axis.errorbar(index, median, yerr=[[median - min(found)], [max(found) - median]], color="black",
                          capsize=6, linewidth=1)
            axis.plot([index] * len(found), found, "o", color="black", markersize=3)
            axis.annotate("%.3g" % median, (index, median), textcoords="offset points", xytext=(14, 2), fontsize=8)
        goal = GOALS.get(key)
        theirs = values(rows, "chromium", key)
        if goal and (goal[0] == "at most" or theirs):
            level = goal[1] if goal[0] == "at most" else goal[1] * statistics.median(theirs)
            axis.axhline(level, color="#444444", linestyle="--", linewidth=0.8)
            axis.annotate("goal" if goal[0] == "at most" else "goal %g x" % goal[1], (-0.55, level),
                          textcoords="offset points", xytext=(0, 3), fontsize=7, color="#444444")
        shown_ratio = ratio(rows, key)
        axis.set_title(label + ("\nratio %.2f" % shown_ratio if shown_ratio is not None else "\nours only"),
                       fontsize=9)
        axis.set_xticks([0, 1])
        axis.set_xticklabels(["ours", "Chromium"], fontsize=8)
        axis.set_ylabel(unit, fontsize=8)
        axis.tick_params(axis="y", labelsize=8)
        axis.set_xlim(-0.6, 1.6)
    for axis in list(axes.flat)[len(PANELS):]:
        axis.axis("off")
    figure.suptitle(title, fontsize=10)
    figure.tight_layout()
    figure.savefig(path, metadata={"Date": None})
    plt.close(figure)


def draw_startup(rows, title, path):
    figure, axis = plt.subplots(figsize=(11, 4.2))
    names = [label for _, label in MILESTONES]
    for offset, (side, name, colour) in ((-0.12, SIDES[0]), (0.12, SIDES[1])):
        xs, ys, low, high = [], [], [], []
        for index, (key, _) in enumerate(MILESTONES):
            found = values(rows, side, key)
            if not found:
                continue
            median = statistics.median(found)
            xs.append(median)
            ys.append(index + offset)
            low.append(median - min(found))
            high.append(max(found) - median)
        if xs:
            axis.errorbar(xs, ys, xerr=[low, high], fmt="o-", color=colour, label=name, capsize=3, linewidth=1.5)
            for x, y in zip(xs, ys):
                axis.annotate("%.2f" % x, (x, y), textcoords="offset points", xytext=(4, 4 if offset < 0 else -10),
                              fontsize=7, color=colour)
    axis.set_yticks(range(len(names)))
    axis.set_yticklabels(names, fontsize=8)
    axis.invert_yaxis()
    axis.set_xlabel("seconds from the process's start (median; the bars span the runs)", fontsize=8)
    axis.grid(axis="x", linestyle=":", linewidth=0.5)
    axis.set_xlim(left=0)
    axis.legend(fontsize=8, loc="upper right")
    axis.set_title(title, fontsize=10)
    figure.tight_layout()
    figure.savefig(path, metadata={"Date": None})
    plt.close(figure)


def draw(csv_path, title):
    """Draws NAME.svg and NAME-startup.svg beside NAME.csv; returns their paths."""
    with open(csv_path, newline="") as f:
        rows = list(csv.DictReader(f))
    base = os.path.splitext(csv_path)[0]
    paths = (base + ".svg", base + "-startup.svg")
    # The same bytes for the same figures: no hash salt in the SVG's ids.
    matplotlib.rcParams["svg.hashsalt"] = "postvane-bench"
    draw_figures(rows, title, paths[0])
    draw_startup(rows, "Start-up breakdown: " + title, paths[1])
    return paths


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: figures.py RESULTS.csv [TITLE]")
    for drawn in draw(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else os.path.basename(sys.argv[1])):
        print(drawn)
