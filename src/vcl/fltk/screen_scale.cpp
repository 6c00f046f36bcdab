#include "vcl/fltk/screen_scale.h"

#include <FL/Fl.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "vcl/application.h"
#include "vcl/callback_guard.h"
#include "vcl/fltk/x_display.h"
#include "vcl/fltk/xsettings.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"

namespace vcl::fltk {
namespace {

constexpr int kDefaultPixelsPerInch = 96;
// FLTK's own width of a scrollbar at 96 pixels per inch.
constexpr int kScrollbarSize = 16;

int pixels_per_inch = kDefaultPixelsPerInch;
// The settings manager's window whose settings are followed; None while no manager runs.
Window settings_window = None;

// The property's bytes as they stand now; the connection's own copy of the resource database is
// the one of its opening and misses later changes.
std::optional<std::string> property_bytes(Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XErrorTrap vanished_window;
  if (XGetWindowProperty(display(), window, property, 0, 1 << 20, False, AnyPropertyType, &type,
                         &format, &count, &remaining, &data) != Success ||
      data == nullptr)
    return std::nullopt;
  std::optional<std::string> bytes;
  if (format == 8)
    bytes.emplace(reinterpret_cast<const char*>(data), count);
  XFree(data);
  return bytes;
}

std::optional<double> resource_dpi() {
  const auto resources = property_bytes(root_window(), XA_RESOURCE_MANAGER);
  if (!resources)
    return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources->c_str());
  std::optional<double> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    const double read = std::strtod(value.addr, nullptr);
    if (read > 0)
      dpi = read;
  }
  XrmDestroyDatabase(database);
  return dpi;
}

Atom settings_selection() {
  return atom(("_XSETTINGS_S" + std::to_string(DefaultScreen(display()))).c_str());
}

// Follows the manager that owns the settings selection now: its property changes and its end.
void follow_settings_manager() {
  const Window owner = XGetSelectionOwner(display(), settings_selection());
  if (owner == settings_window)
    return;
  settings_window = owner;
  if (owner != None) {
    XErrorTrap vanished_window;
    XSelectInput(display(), owner, PropertyChangeMask | StructureNotifyMask);
  }
}

std::optional<double> settings_dpi() {
  follow_settings_manager();
  if (settings_window == None)
    return std::nullopt;
  const auto settings = property_bytes(settings_window, atom("_XSETTINGS_SETTINGS"));
  if (!settings)
    return std::nullopt;
  return xsettings_dpi(
      std::span(reinterpret_cast<const std::uint8_t*>(settings->data()), settings->size()));
}

// What FLTK sizes by itself: the scrollbars of the help view.
void scale_toolkit() {
  Fl::scrollbar_size(scaled(kScrollbarSize));
}

int read_pixels_per_inch() {
  std::optional<double> dpi = settings_dpi();
  if (!dpi)
    dpi = resource_dpi();
  const long rounded = dpi ? std::lround(*dpi) : kDefaultPixelsPerInch;
  return rounded > 0 ? static_cast<int>(rounded) : kDefaultPixelsPerInch;
}

bool may_change_scale(const XEvent& event) {
  switch (event.type) {
    case PropertyNotify:
      return (event.xproperty.window == root_window() &&
              event.xproperty.atom == XA_RESOURCE_MANAGER) ||
             (event.xproperty.window == settings_window && settings_window != None &&
              event.xproperty.atom == atom("_XSETTINGS_SETTINGS"));
    case ClientMessage:
      // A settings manager announces itself to the root window when it takes the selection.
      return event.xclient.window == root_window() &&
             event.xclient.message_type == atom("MANAGER") &&
             static_cast<Atom>(event.xclient.data.l[1]) == settings_selection();
    case DestroyNotify:
      return settings_window != None && event.xdestroywindow.window == settings_window;
    default:
      return false;
  }
}

int on_x_event(void* event, void*) {
  const auto& x_event = *static_cast<const XEvent*>(event);
  if (!may_change_scale(x_event))
    return 0;
  // Other handlers may want the same event (the window manager's own root properties).
  call_guarded([] {
    const int now = read_pixels_per_inch();
    if (now == pixels_per_inch)
      return;
    pixels_per_inch = now;
    scale_toolkit();
    for (int index = Screen->FormCount() - 1; index >= 0; --index)
      Screen->Forms(index)->dpi_changed(platform::Key(), now);
  });
  return 0;
}

}  // namespace

void watch_screen_scale() {
  settings_window = None;
  XWindowAttributes attributes{};
  XGetWindowAttributes(display(), root_window(), &attributes);
  XSelectInput(display(), root_window(),
               attributes.your_event_mask | PropertyChangeMask | StructureNotifyMask);
  pixels_per_inch = read_pixels_per_inch();
  scale_toolkit();
  Fl::remove_system_handler(guarded<on_x_event>());
  Fl::add_system_handler(guarded<on_x_event>(), nullptr);
}

int scaled(int pixels) {
  return (pixels * pixels_per_inch + kDefaultPixelsPerInch / 2) / kDefaultPixelsPerInch;
}

}  // namespace vcl::fltk

namespace vcl::platform {

int screen_pixels_per_inch() {
  return fltk::pixels_per_inch;
}

int desktop_length(int form_pixels, int) {
  return form_pixels;
}

}  // namespace vcl::platform
