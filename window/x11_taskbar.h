// Keeping the window off the taskbar, which Qt has no flag for on X11.
#pragma once

class QWidget;

namespace wiretools {

// Asks the window manager, through _NET_WM_STATE_SKIP_TASKBAR, to leave the
// top-level window out of the taskbar. Call before the window is first
// shown; Qt keeps the hints it finds on an unmapped window when it maps it.
// Does nothing on a platform other than X11.
void SkipTaskbar(QWidget* window);

}  // namespace wiretools
