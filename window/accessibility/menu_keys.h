// The menu bar for the keyboard: F10 reaches it as on other desktops'
// programs (a desktop convention, like Alt, not a command's shortcut), and
// the command it is on is drawn as selected. Fusion draws a menu bar item
// selected only while its menu is open, and these commands have none, so
// the bar's keyboard focus showed nothing.
#pragma once

class QMainWindow;

namespace wiretools {

// For the window's menu bar, once the bar is made; lives as long as the window.
void MakeMenuBarReachable(QMainWindow& window);

}  // namespace wiretools
