#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

class Fl_Window;

namespace vcl::fltk {

// What a window manager should know of a window before it first sees it.
struct XWindowSetup {
  std::string name;
  // A dialog names the window it belongs to; the managers treat it as that window's dialog.
  Window transient_for = None;
  // _NET_WM_STATE atoms, by name.
  std::vector<const char*> states;
  // The id the window gets, reserved beforehand with reserve_window_id; None takes a new one.
  Window id = None;
  // The application window the window belongs to, as its window group and client leader.
  Window group_leader = None;
  bool takes_focus = true;
  // A _NET_WM_WINDOW_TYPE atom by name, or null for the managers' default.
  const char* type = nullptr;
  // The window asks to stand exactly at its place and size, as the user chose them.
  bool placed_by_user = false;
};

// An X window id that no other window takes, for a window created later: the window's handle
// exists from the start, while the window itself is made once its place and size are known.
Window reserve_window_id();

// Gives an FLTK window its X window at the window's present place and size, set up but not yet
// mapped; show() then maps it. FLTK's own show() creates and maps in one go, which leaves no
// moment to set the state a window manager reads when it takes a window on, and it pushes new
// windows onto the screen, which the clock's position must not suffer.
void create_x_window(Fl_Window& window, const XWindowSetup& setup);

}  // namespace vcl::fltk
