#include <gtk/gtk.h>

#include "vcl/platform/backend.h"

namespace vcl::platform {
namespace {

// The primary output where the compositor names one, else the first: sway names none.
GdkRectangle primary_area() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle area{0, 0, 0, 0};
  if (monitor != nullptr)
    gdk_monitor_get_geometry(monitor, &area);
  return area;
}

}  // namespace

int screen_width() {
  return primary_area().width;
}
int screen_height() {
  return primary_area().height;
}

// Surfaces are laid out in the desktop's logical pixels, which the compositor scales to each
// output, so the clock is built at the size the menu names.
int screen_pixels_per_inch() {
  return 96;
}

// Dark text on light grey controls.
TColor system_color(int index) {
  constexpr int kButtonFace = 15;
  return index == kButtonFace ? 0xC0C0C0 : 0x000000;
}

}  // namespace vcl::platform
