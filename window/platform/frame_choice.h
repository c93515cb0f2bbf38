// Who draws the window's frame: the window manager on X11, the program itself
// on Wayland.
#pragma once

#include <QStringList>

namespace wiretools {

// True where the window draws its own frame. Qt's decorations on Wayland
// draw minimise and maximise whatever the window flags ask for.
bool ProgramDrawsFrame();

// Leaves Qt's own decorations on Wayland out, unless the user's environment
// already says whether to draw them. Qt's Wayland plugin asks once, at the
// first window shown, and would start the GPU stack (Mesa's EGL and LLVM,
// some 50 MB) only to learn whether it could draw them; the window draws its
// own frame. Call it before the application object exists, while the program
// has one thread: Qt's threads read the environment without a lock, so it is
// never written again. Returns the names of the variables set here, which
// the programs the window starts (the browser) must not inherit.
QStringList LeaveOutQtDecorations();

}  // namespace wiretools
