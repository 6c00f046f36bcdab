#pragma once

#include <X11/Xlib.h>

#include "vcl/graphics.h"

class Fl_Window;

namespace vcl::fltk {

// Draws a form's canvas operations with FLTK into the window's face: a pixmap the X server keeps
// as the window's background. Whatever comes into view (a part a new shape adds, a part another
// window leaves) the server fills from it at once, so the clock is never woken to repaint what
// it drew already; each drawing shows in the window as soon as it is done.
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

  // Whether the window has a face the server can repaint from.
  bool has_face() const { return face_ != 0; }

 private:
  // The surface holding the face of the window to draw on, its face ready for the window's
  // present size; null when there is no such window.
  WindowSurface* face_holder();
  void prepare_face();
  void fill_face(int left, int top, int width, int height, TColor rgb);
  void show(int left, int top, int width, int height);

  Fl_Window* window_ = nullptr;
  Pixmap face_ = 0;
  GC gc_ = nullptr;
  int face_width_ = 0;
  int face_height_ = 0;
};

}  // namespace vcl::fltk
