// Ends a start-up measurement program at its first frame: once a top-level
// window has been exposed and painted, prints the CLOCK_MONOTONIC time of that
// moment and quits the event loop.
#pragma once

class QGuiApplication;

namespace wiretools::bench {

// Installs the probe on the application; call it before any window is shown.
// Prints one line, "first_frame_ns <nanoseconds>", on stdout.
void QuitOnFirstFrame(QGuiApplication& app);

}  // namespace wiretools::bench
