#pragma once

class IBrowserEngine;

// For the benchmark (bench/run.sh): when the environment variable POSTVANE_BENCH_LOG names a file, every
// main-frame load end of the panes that Engine creates from now on (the window's four) is appended to it
// as a line
//   <wall-clock seconds since the epoch, to the microsecond> load-end <pane name> <HTTP status> <address>
// with the time and address of the moment the load ended, before the window reacts to it. Call it before
// the window is built. Without the variable nothing is attached, so it costs nothing. Pop-up windows are left out; a
// file that cannot be written loses its lines and nothing else.
void AttachBenchLog(IBrowserEngine &Engine);
