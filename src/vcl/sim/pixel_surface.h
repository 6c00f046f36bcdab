#pragma once

#include "vcl/graphics.h"
#include "vcl/sim/desktop.h"

namespace vcl::sim {

// Draws into a simulated window's pixels and records each operation as an event.
class PixelSurface final : public DrawingSurface {
 public:
  PixelSurface(Desktop& desktop, HWND window) : desktop_(desktop), window_(window) {}

  void fill_rect(const TRect& rect, TColor rgb) override;
  void text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                TColor background_rgb) override;

 private:
  void fill_pixels(Window& target, const TRect& rect, TColor rgb);

  Desktop& desktop_;
  HWND window_;
};

}  // namespace vcl::sim
