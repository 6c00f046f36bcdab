#include <FL/Fl.H>

#include "vcl/fltk/x_display.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {
namespace {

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

// Dark text on light grey controls.
TColor system_color(int index) {
  constexpr int kButtonFace = 15;
  return index == kButtonFace ? 0xC0C0C0 : 0x000000;
}

}  // namespace vcl::platform
