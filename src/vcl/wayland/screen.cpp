#include <gtk/gtk.h>

#include "vcl/platform/backend.h"
#include "vcl/wayland/surface_scale.h"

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

// A form is built at its surface's scale (form_window.h): before the surface stands on an output,
// at the scale GTK first gives every surface, the first output's, so that a clock there is built
// once.
int screen_pixels_per_inch() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* first =
      gdk_display_get_n_monitors(display) > 0 ? gdk_display_get_monitor(display, 0) : nullptr;
  return 96 * (first != nullptr ? gdk_monitor_get_scale_factor(first) : 1);
}

int desktop_length(int form_pixels, int pixels_per_inch) {
  return wayland::logical_length(form_pixels, wayland::scale_of_pixels_per_inch(pixels_per_inch));
}

// Dark text on light grey controls.
TColor system_color(int index) {
  constexpr int kButtonFace = 15;
  return index == kButtonFace ? 0xC0C0C0 : 0x000000;
}

}  // namespace vcl::platform
