// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class IBrowserEngine;

// For the benchmark (bench/run.sh): when the environment variable POSTVANE_BENCH_LOG names a file, the
// start-up's milestones and every main-frame load start and end of the panes that Engine creates from now
// on (the window's four) are appended to it, one a line:
//   <wall-clock seconds since the epoch, to the microsecond> engine-started
//   <seconds> load-start <pane name> - <address>
//   <seconds> load-end <pane name> <HTTP status> <address>
//   <seconds> <event>                       (LogBenchEvent, e.g. window-shown)
// with the time and address of the moment the engine reported it, before the window reacts to it. The
// engine counts as started when it has made its first pane. Call it before the window is built. Without
// the variable nothing is attached, so it costs nothing. Pop-up windows are left out; a file that cannot
// be written loses its lines and nothing else.
void AttachBenchLog(IBrowserEngine &Engine);
// Appends "<seconds> <Event>" when the benchmark's log is asked for; Event is one word.
void LogBenchEvent(const char *Event);
