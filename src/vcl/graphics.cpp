/*
 * Canvas calls resolve colours to RGB and draw on whatever surface the source hands out at each
 * call.
 */
#include "vcl/graphics.h"

#include "vcl/platform/backend.h"

namespace vcl {

TColor ColorToRGB(TColor color) {
  // Negative values are system colours, indexed by their low byte.
  if (color < 0)
    return platform::system_color(color & 0xFF);
  return color & 0xFFFFFF;
}

void TCanvas::FillRect(const TRect& rect) {
  source_().fill_rect(rect, ColorToRGB(brush_.Color));
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  source_().text_out(x, y, text, font_, ColorToRGB(font_.Color), ColorToRGB(brush_.Color));
}

}  // namespace vcl
