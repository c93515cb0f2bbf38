// What main() needs of the window, and no more: the process prepared for Qt
// before the application object exists, and the window run in the desktop's
// language once it does.
#pragma once

#include <QStringList>

namespace wiretools {

// Call while the program has one thread, before the application object
// exists (LeaveOutQtDecorations). Returns the variables it set, which the
// programs the window starts must not inherit.
QStringList PrepareProcessForQt();

// Chooses the language from the desktop, shows the window with the real
// desktop services and runs the event loop; returns its exit status.
int RunProgramWindow(const QStringList& ownVariables);

}  // namespace wiretools
