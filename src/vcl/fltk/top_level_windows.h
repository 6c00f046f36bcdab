#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace vcl::fltk {

// Every top-level client window of the desktop, the topmost first. A reparenting window manager
// puts each client into a frame of its own, so a root child without WM_STATE is looked through
// for the client inside; one with no client inside (a window never mapped, like our application
// window) stands for itself.
std::vector<Window> top_level_windows();

}  // namespace vcl::fltk
