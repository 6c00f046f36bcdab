#pragma once

#include <X11/Xlib.h>

namespace vcl::fltk {

// How a shaped window is made and drawn: FLTK's visual on a plain X server, one with an alpha
// channel where a compositing manager runs (XWayland's managers included). Such managers show
// a window's whole buffer, so the parts the shape cuts away must be transparent there.
struct WindowVisual {
  Visual* visual;
  int depth;
  Colormap colormap;
  bool has_alpha;
};

// Decided once, when the first shaped window is made.
const WindowVisual& shaped_window_visual();

}  // namespace vcl::fltk
