#pragma once

#include <X11/Xlib.h>

namespace vcl::fltk {

// Puts the program's icon on the window as _NET_WM_ICON, which task switchers, pagers and docks
// show for it.
void set_window_icon(Window window);

}  // namespace vcl::fltk
