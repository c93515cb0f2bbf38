#include "window/platform/wayland_modal.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace wiretools {

namespace {

// gtk_shell1 and gtk_surface1 at version 1, as far as used here: the shell
// gives a surface its gtk_surface1 (request 0), which takes set_modal
// (request 1). Events are left undispatched. libwayland takes the type lists
// as non-const arrays.
extern const wl_interface kGtkSurfaceInterface;

const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* kGetSurfaceTypes[] = {&kGtkSurfaceInterface, &wl_surface_interface};
const wl_interface* kBellTypes[] = {&wl_surface_interface};

const wl_message kGtkShellRequests[] = {
    {"get_gtk_surface", "no", kGetSurfaceTypes},
    {"set_startup_id", "?s", kNoTypes},
    {"system_bell", "?o", kBellTypes},
};
const wl_message kGtkShellEvents[] = {{"capabilities", "u", kNoTypes}};
const wl_interface kGtkShellInterface = {"gtk_shell1", 1, 3, kGtkShellRequests, 1,
                                         kGtkShellEvents};

const wl_message kGtkSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", kNoTypes},
    {"set_modal", "", kNoTypes},
    {"unset_modal", "", kNoTypes},
};
const wl_message kGtkSurfaceEvents[] = {{"configure", "a", kNoTypes}};
const wl_interface kGtkSurfaceInterface = {"gtk_surface1", 1, 3, kGtkSurfaceRequests, 1,
                                           kGtkSurfaceEvents};

constexpr std::uint32_t kGetGtkSurface = 0;
constexpr std::uint32_t kSetModal = 1;

// The compositor's gtk_shell1, looked for once, on a queue of our own so
// that Qt's dispatching never sees its objects.
struct GtkShell {
  wl_event_queue* queue = nullptr;
  wl_proxy* shell = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
  auto* found = static_cast<GtkShell*>(data);
  if (found->shell == nullptr && std::strcmp(interface, kGtkShellInterface.name) == 0) {
    found->shell = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kGtkShellInterface, 1));
  }
}
void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

GtkShell FindGtkShell(wl_display* display) {
  GtkShell found;
  found.queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), found.queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_registry_add_listener(registry, &kRegistryListener, &found);
  wl_display_roundtrip_queue(display, found.queue);
  wl_registry_destroy(registry);
  return found;
}

}  // namespace

void ShowMarkedModal(QWidget* box) {
  if (!QGuiApplication::platformName().startsWith(u"wayland")) {
    box->show();
    return;
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  if (display == nullptr) {
    box->show();
    return;
  }
  // Looked for before the box is shown: the look-up is a round trip, which
  // would send the box's first commit on alone, ahead of its mark.
  static const GtkShell gtkShell = FindGtkShell(display);
  box->show();
  auto* surface = box->windowHandle() == nullptr
                      ? nullptr
                      : static_cast<wl_proxy*>(
                            native->nativeResourceForWindow("surface", box->windowHandle()));
  if (gtkShell.shell == nullptr || surface == nullptr) {
    return;
  }
  // Drops what the compositor said to earlier boxes' objects.
  wl_display_dispatch_queue_pending(display, gtkShell.queue);
  wl_proxy* gtkSurface =
      wl_proxy_marshal_flags(gtkShell.shell, kGetGtkSurface, &kGtkSurfaceInterface, 1, 0, nullptr,
                             surface);
  if (gtkSurface == nullptr) {
    return;
  }
  wl_proxy_marshal_flags(gtkSurface, kSetModal, nullptr, 1, 0);
  // Version 1 has no destructor request: the compositor's object goes with
  // the surface, ours with the box.
  QObject::connect(box, &QObject::destroyed, [gtkSurface] { wl_proxy_destroy(gtkSurface); });
  wl_display_flush(display);
}

}  // namespace wiretools
