#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

class Fl_Window;

namespace vcl::fltk {

// What a window manager should know of a window before it first sees it.
struct XWindowSetup {
  std::string name;
  Window transient_for = None;
  // _NET_WM_STATE atoms, by name.
  std::vector<const char*> states;
};

// Gives an FLTK window its X window, set up but not yet mapped; show() then maps it. FLTK's own
// show() creates and maps in one go, which leaves no moment to set the state a window manager
// reads when it takes a window on, and it pushes new windows onto the screen, which the clock's
// position must not suffer.
void create_x_window(Fl_Window& window, const XWindowSetup& setup);

}  // namespace vcl::fltk
