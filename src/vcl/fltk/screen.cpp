#include <FL/Fl.H>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>

#include "vcl/fltk/x_display.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {
namespace {

constexpr int kDefaultPixelsPerInch = 96;

// Desktops publish their font resolution as the Xft.dpi resource.
int read_pixels_per_inch() {
  const char* resources = XResourceManagerString(fltk::display());
  if (resources == nullptr)
    return kDefaultPixelsPerInch;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  int pixels_per_inch = kDefaultPixelsPerInch;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    const double dpi = std::strtod(value.addr, nullptr);
    if (dpi > 0)
      pixels_per_inch = static_cast<int>(std::lround(dpi));
  }
  XrmDestroyDatabase(database);
  return pixels_per_inch;
}

struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The first screen FLTK knows is the primary one.
ScreenArea primary_screen() {
  ScreenArea area;
  Fl::screen_xywh(area.x, area.y, area.width, area.height, 0);
  return area;
}

}  // namespace

int screen_width() {
  return primary_screen().width;
}
int screen_height() {
  return primary_screen().height;
}

int screen_pixels_per_inch() {
  static const int pixels_per_inch = read_pixels_per_inch();
  return pixels_per_inch;
}

// Dark text on light grey controls.
TColor system_color(int index) {
  constexpr int kButtonFace = 15;
  return index == kButtonFace ? 0xC0C0C0 : 0x000000;
}

}  // namespace vcl::platform
