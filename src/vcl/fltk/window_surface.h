#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <functional>
#include <vector>

#include "vcl/graphics.h"

class Fl_Window;

namespace vcl::fltk {

// Draws a form's canvas operations into the window's face: a pixmap the X server keeps as the
// window's background. Whatever comes into view (a part a new shape adds, a part another window
// leaves) the server fills from it at once, so the clock is never woken to repaint what it drew
// already; each drawing shows in the window as soon as it is done.
class WindowSurface final : public DrawingSurface {
 public:
  // The surface of a form's window, for drawing outside a paint request; it keeps the face.
  explicit WindowSurface(Fl_Window* window);
  // A surface for a paint request draws on the face of the window FLTK has made current.
  WindowSurface() = default;
  ~WindowSurface() override;
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  void fill_rect(const TRect& rect, TColor rgb) override;
  void text_out(int x, int y, std::string_view text, const TFont& font, TColor text_rgb,
                TColor background_rgb) override;

  // Gives a shown window its face, if it has none yet.
  void make_face();
  // Whether the window has a face the server can repaint from.
  bool has_face() const { return face_ != 0; }
  // Whether the window's pixels carry alpha: then only the visible part is ever drawn, the rest
  // of the face stays transparent.
  bool has_alpha() const;
  // A new visible part: the face is cleared to transparent and drawing keeps inside the part.
  void set_visible_part(const std::vector<XRectangle>& part);
  // Runs after each paint request on this window.
  void set_on_painted(std::function<void()> on_painted) { on_painted_ = std::move(on_painted); }

 private:
  static WindowSurface* holder_of(Fl_Window* window);
  // The surface holding the face of the window to draw on, its face ready for the window's
  // present size; null when there is no such window.
  WindowSurface* face_holder();
  void prepare_face();
  void clip_to_visible_part();
  void clear_face();
  unsigned long pixel_of(TColor rgb) const;
  void fill_face(int left, int top, int width, int height, TColor rgb);
  void show(int left, int top, int width, int height);

  Fl_Window* window_ = nullptr;
  Pixmap face_ = 0;
  GC gc_ = nullptr;
  GC clear_gc_ = nullptr;
  XftDraw* text_draw_ = nullptr;
  int face_width_ = 0;
  int face_height_ = 0;
  std::vector<XRectangle> visible_part_;
  std::function<void()> on_painted_;
};

}  // namespace vcl::fltk
