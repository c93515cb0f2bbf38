// Keeping the window off the taskbar, which Qt has no flag for on X11.
#pragma once

class QWidget;

namespace wiretools {

// Puts the top-level window on the taskbar or takes it off, through
// _NET_WM_STATE_SKIP_TASKBAR. Before the window is first shown this writes
// the state property, which Qt keeps when it maps the window; once shown it
// asks the window manager with the _NET_WM_STATE client message. Does nothing
// on a platform other than X11, where no program chooses its taskbar entry.
void SetOnTaskbar(QWidget* window, bool onTaskbar);

}  // namespace wiretools
