#include "vcl/fltk/window_surface.h"
#include "vcl/fltk/fl_colors.h"
#include "vcl/fltk/stand_in_font.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cmath>

namespace vcl::fltk {
namespace {

// Leaves FLTK's current font as it was: a tick may draw the time box while a menu or dialog is
// measuring its own labels. The colour is not kept: FLTK sets one before each thing it draws, and
// before the first it holds none that could be read back.
class DrawingStateKeeper {
 public:
  DrawingStateKeeper() : font_(fl_font()), size_(fl_size()) {}
  ~DrawingStateKeeper() {
    if (size_ > 0)
      fl_font(font_, size_);
  }
  DrawingStateKeeper(const DrawingStateKeeper&) = delete;
  DrawingStateKeeper& operator=(const DrawingStateKeeper&) = delete;

 private:
  Fl_Font font_;
  Fl_Fontsize size_;
};

}  // namespace

void WindowSurface::begin() {
  if (direct_target_ != nullptr)
    direct_target_->make_current();
}

void WindowSurface::fill_rect(const TRect& rect, TColor rgb) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
    return;
  begin();
  DrawingStateKeeper keeper;
  fl_color(to_fl_color(rgb));
  fl_rectf(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

void WindowSurface::text_out(int x, int y, std::string_view text, const TFont& font,
                             TColor text_rgb, TColor background_rgb) {
  begin();
  DrawingStateKeeper keeper;
  const StandInFont stand_in = stand_in_font(font);
  fl_font(stand_in.face, stand_in.size);
  const int length = static_cast<int>(text.size());
  const int width = static_cast<int>(std::ceil(fl_width(text.data(), length)));
  fl_color(to_fl_color(background_rgb));
  fl_rectf(x, y, stand_in.pen_x + width, stand_in.line_height);
  fl_color(to_fl_color(text_rgb));
  fl_draw(text.data(), length, x + stand_in.pen_x, y + stand_in.baseline);
}

}  // namespace vcl::fltk
