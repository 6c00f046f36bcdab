#pragma once

#include "vcl/graphics.h"

class Fl_Window;

namespace vcl::fltk {

// Draws a form's canvas operations with FLTK.
class WindowSurface final : public DrawingSurface {
 public:
  // A surface for a paint request draws where FLTK has already made the window current; one for
  // drawing outside a paint request makes `direct_target` current first.
  explicit WindowSurface(Fl_Window* direct_target = nullptr) : direct_target_(direct_target) {}

  void fill_rect(const TRect& rect, TColor rgb) override;
  void text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                TColor background_rgb) override;

 private:
  void begin();

  Fl_Window* direct_target_;
};

}  // namespace vcl::fltk
