/*
 * Interns two atoms over the xcb connection Qt already holds, then appends one to a property on
 * the window, returning early when there is no window or X11 connection.
 */
#include "window/x11_taskbar.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <QWidget>

namespace wiretools {

namespace {

// Blocks for one server round trip per call; the 0 makes the server create a name it does not know
// yet.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, std::uint16_t length) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
  if (reply == nullptr) {
    return XCB_ATOM_NONE;
  }
  const xcb_atom_t atom = reply->atom;
  std::free(reply);  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates replies with malloc
  return atom;
}

}  // namespace

void SkipTaskbar(QWidget* window) {
  // The offscreen platform offers the X11 interface too, without a connection.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || window == nullptr || QGuiApplication::platformName() != u"xcb") {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  if (connection == nullptr) {
    return;
  }
  static constexpr char kState[] = "_NET_WM_STATE";
  static constexpr char kSkipTaskbar[] = "_NET_WM_STATE_SKIP_TASKBAR";
  // sizeof counts the closing NUL, which the protocol's names leave out: 14 - 1 = 13 here.
  const xcb_atom_t state = Atom(connection, kState, sizeof kState - 1);
  const xcb_atom_t skip = Atom(connection, kSkipTaskbar, sizeof kSkipTaskbar - 1);
  // winId() creates the native window, still unmapped.
  const auto id = static_cast<xcb_window_t>(window->winId());
  // Appending one 32-bit item keeps states already listed, which replacing would drop.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
  // xcb queues requests; this sends the change now.
  xcb_flush(connection);
}

}  // namespace wiretools
