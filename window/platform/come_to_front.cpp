#include "window/platform/come_to_front.h"

#include <QGuiApplication>
#include <QWidget>

namespace wiretools {

// X11 window managers differ in which new windows they activate (openbox
// none that stays off the taskbar) and in where the focus goes when a box
// closes; each of them honours the request, which Qt sends as
// _NET_ACTIVE_WINDOW once the window is mapped. A Wayland compositor
// activates new windows and the owner of a closed box by itself, and Qt
// would only warn there that it cannot ask.
void ComeToFront(QWidget* window) {
  if (QGuiApplication::platformName() == u"xcb") {
    window->activateWindow();
  }
}

}  // namespace wiretools
