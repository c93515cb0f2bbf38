#include "window/platform/x11_taskbar.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <QWidget>

namespace wiretools {

namespace {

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

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (reply == nullptr) {
    return XCB_WINDOW_NONE;
  }
  const xcb_window_t root = reply->root;
  std::free(reply);  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates replies with malloc
  return root;
}

// _NET_WM_STATE client message actions and the source "application".
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;

}  // namespace

void SetOnTaskbar(QWidget* window, bool onTaskbar) {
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
  const xcb_atom_t state = Atom(connection, kState, sizeof kState - 1);
  const xcb_atom_t skip = Atom(connection, kSkipTaskbar, sizeof kSkipTaskbar - 1);
  // winId() creates the native window, still unmapped on the first call.
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (!window->isVisible()) {
    // The window manager reads the property when it maps the window.
    if (!onTaskbar) {
      xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                          &skip);
    }
  } else {
    // A managed window's state belongs to the window manager: ask it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = state;
    message.data.data32[0] = onTaskbar ? kStateRemove : kStateAdd;
    message.data.data32[1] = skip;
    message.data.data32[2] = 0;
    message.data.data32[3] = kSourceApplication;
    xcb_send_event(connection, 0, RootOf(connection, id),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
  }
  xcb_flush(connection);
}

}  // namespace wiretools
