#include "vcl/fltk/window_surface.h"
#include "vcl/fltk/fl_colors.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cmath>

namespace vcl::fltk {
namespace {

constexpr Fl_Font kRegularFace = FL_FREE_FONT;
constexpr Fl_Font kBoldFace = FL_FREE_FONT + 1;

// Whatever face the form names, the text is drawn in one sans-serif family. Its condensed cut
// fits "00:00" into the time box's 36 pixels as the face the clock was designed with did; where
// that cut is missing fontconfig takes the monospaced one, which every DejaVu install has. The
// leading letter is FLTK's style mark (' ' plain, 'B' bold).
Fl_Font face_for(const TFont& font) {
  static bool registered = false;
  if (!registered) {
    Fl::set_font(kRegularFace, " DejaVu Sans Condensed,DejaVu Sans Mono");
    Fl::set_font(kBoldFace, "BDejaVu Sans Condensed,DejaVu Sans Mono");
    registered = true;
  }
  return font.Bold ? kBoldFace : kRegularFace;
}

struct TextMetrics {
  int pixel_size;
  int line_height;
};

// A negative height gives the characters' own height, a positive one the whole line; the clock's
// font was laid out as 13-pixel characters on a 16-pixel line.
TextMetrics metrics_of(const TFont& font) {
  if (font.Height < 0)
    return {-font.Height, (-font.Height * 16 + 6) / 13};
  return {(font.Height * 13 + 8) / 16, font.Height};
}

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
  const TextMetrics metrics = metrics_of(font);
  fl_font(face_for(font), metrics.pixel_size);
  const int length = static_cast<int>(text.size());
  const int width = static_cast<int>(std::ceil(fl_width(text.data(), length)));
  fl_color(to_fl_color(background_rgb));
  fl_rectf(x, y, width, metrics.line_height);
  const int baseline = y + (metrics.line_height - fl_height()) / 2 + fl_height() - fl_descent();
  fl_color(to_fl_color(text_rgb));
  fl_draw(text.data(), length, x, baseline);
}

}  // namespace vcl::fltk
