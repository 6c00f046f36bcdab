/*
 * Builds the _NET_WM_ICON property once from per-size opacity tables, where every pixel has the
 * same colour and its own alpha, and writes it onto a window in place of any icon it had.
 */
#include "vcl/fltk/window_icon.h"

#include <X11/Xatom.h>

#include <cstdint>
#include <vector>

#include "vcl/fltk/x_display.h"

namespace vcl::fltk {
namespace {

struct IconImage {
  int size;
  std::vector<std::uint8_t> opacity;
};

const std::vector<IconImage>& icon_images() {
  static const std::vector<IconImage> images = {
#include "vcl/fltk/window_icon_opacity.inc"
  };
  return images;
}

// Width, height, then ARGB pixels, for each size in turn. Xlib takes 32-bit properties as longs.
const std::vector<long>& icon_property() {
  // Built on first use and kept, so every later window gets the same values without a rebuild.
  static const std::vector<long> property = [] {
    constexpr long kClockBlue = 0x0000FF;
    std::vector<long> values;
    for (const IconImage& image : icon_images()) {
      values.push_back(image.size);
      values.push_back(image.size);
      // Each opacity byte becomes the pixel's top eight bits; an opacity of 128, for example,
      // gives 0x800000FF.
      for (const std::uint8_t alpha : image.opacity)
        values.push_back(static_cast<long>(alpha) << 24 | kClockBlue);
    }
    return values;
  }();
  return property;
}

}  // namespace

void set_window_icon(Window window) {
  const std::vector<long>& property = icon_property();
  XChangeProperty(display(), window, atom("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(property.data()),
                  static_cast<int>(property.size()));
}

}  // namespace vcl::fltk
