#pragma once

#include <X11/Xlib.h>

namespace vcl::fltk {

struct RootPoint {
  int x = 0;
  int y = 0;
};

// Where the window's top-left corner stands on the root window now.
RootPoint window_origin(Window window);

// Waits, a quarter of a second at most, for the window system's answer to a change of the
// window's size: the manager may move the window as well, to keep it on the screen. The answer's
// events stay queued for FLTK; gives where the window stands once it has come, or after the wait.
RootPoint wait_for_resize_answer(Window window);

}  // namespace vcl::fltk
