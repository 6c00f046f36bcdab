#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "vcl/application.h"
#include "vcl/platform/backend.h"
#include "vcl/platform/backend_error.h"
#include "vcl/posix/instance_lock.h"
#include "vcl/wayland/lost_display.h"

namespace vcl::platform {
namespace {

std::string wayland_display_name() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || name[0] == '\0') {
    throw BackendError(
        "no Wayland display to show the clock on (WAYLAND_DISPLAY is not set); without one the "
        "clock runs on X11 (ORVELLE_BACKEND=x11)");
  }
  return name;
}

}  // namespace

// GTK would fall back to X11 through XWayland by itself; the native program is only worth
// running on Wayland, where the X11 one is the better fallback.
void start_process() {
  const std::string display = wayland_display_name();
  gdk_set_allowed_backends("wayland");
  if (!gtk_init_check(nullptr, nullptr))
    throw BackendError("cannot open the Wayland display \"" + display + "\"");
  if (!gtk_layer_is_supported()) {
    throw BackendError(
        "the Wayland compositor offers no layer-shell (zwlr_layer_shell_v1), which the native "
        "clock needs to keep its place and stay above windows; the clock runs on X11 through "
        "XWayland there (ORVELLE_BACKEND=x11)");
  }
  wayland::watch_for_lost_display(display);
  // The socket's name names the session within the user's runtime folder, where the lock lives.
  if (posix::take_instance_lock(display,
                                "a Wayland client sees no window of another, so a second "
                                "copy started now would run beside this one") ==
      posix::LockResult::kHeldElsewhere)
    Halt(0);
}

void end_process() {
  posix::release_instance_lock();
}

}  // namespace vcl::platform
