#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "vcl/types.h"

// The X connection FLTK works on, and the few Xlib chores the backend does beside FLTK.
namespace vcl::fltk {

Display* display();
Window root_window();
Atom atom(const char* name);

// Window handles of the layer are X window ids.
HWND to_handle(Window window);
Window to_window(HWND handle);

// A window's text as desktops read it: _NET_WM_NAME in UTF-8, WM_NAME for older readers.
void set_window_names(Window window, const std::string& text);
// _NET_WM_NAME when set, else WM_NAME.
std::string window_name(Window window);

bool has_property(Window window, Atom property);
// A property naming one window; None when unset.
Window window_property(Window window, Atom property);
std::vector<Atom> atom_list(Window window, Atom property);
void set_atom_list(Window window, Atom property, const std::vector<Atom>& atoms);

// A message for the window manager about `window`, sent to the root as the window-manager
// conventions ask.
void send_to_window_manager(Window window, Atom message, const std::vector<long>& data);

// While alive, X errors are ignored instead of reported: windows of other programs may vanish
// between two requests about them, and a request about a vanished window is no fault of ours.
class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

 private:
  XErrorHandler previous_;
};

}  // namespace vcl::fltk
