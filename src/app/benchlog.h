#pragma once

class TForm1;

// For the benchmark (bench/run.sh): when the environment variable POSTVANE_BENCH_LOG names a file, every
// main-frame load end of the window's four panes is appended to it as a line
//   <wall-clock seconds since the epoch, to the microsecond> load-end <pane name> <HTTP status> <address>
// after the window's own handler has run, with the time and address of the moment the load ended. Without
// the variable nothing is attached, so it costs nothing. Pop-up windows are left out; a file that cannot be
// written loses its lines and nothing else.
void AttachBenchLog(TForm1 &Window);
