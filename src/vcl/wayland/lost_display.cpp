#include "vcl/wayland/lost_display.h"

#include <gdk/gdkwayland.h>
#include <glib-unix.h>
#include <wayland-client.h>

#include <exception>
#include <string>

#include "vcl/callback_guard.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend_error.h"

namespace vcl::wayland {
namespace {

std::string lost_display_name;

gboolean on_hang_up(int, GIOCondition, gpointer) {
  keep_for_later(std::make_exception_ptr(platform::BackendError(
      "The connection to the Wayland display \"" + lost_display_name + "\" was lost")));
  return G_SOURCE_REMOVE;
}

}  // namespace

// GDK answers a lost compositor with a message of its own and _exit(1). A watch of higher priority
// than GDK's events sees the hang-up in the same pass of the loop, and GLib then leaves GDK's
// source unchecked: the loss reaches the loop, which raises it to run_program.
void watch_for_lost_display(const std::string& display_name) {
  lost_display_name = display_name;
  wl_display* display = gdk_wayland_display_get_wl_display(gdk_display_get_default());
  GSource* source = g_unix_fd_source_new(wl_display_get_fd(display),
                                         static_cast<GIOCondition>(G_IO_HUP | G_IO_ERR));
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_set_callback(source, G_SOURCE_FUNC(guarded<on_hang_up>()), nullptr, nullptr);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

}  // namespace vcl::wayland
