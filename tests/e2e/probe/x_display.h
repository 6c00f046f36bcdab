#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace probe {

// One connection to the server named by DISPLAY, closed when it goes.
class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  Display* get() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }
  std::string atom_name(Atom atom) const;

  // The property's items as 32-bit values (windows, atoms, cardinals); empty when it is absent.
  std::vector<unsigned long> long_property(Window window, const char* name) const;
  // _NET_WM_NAME where it is set, else WM_NAME.
  std::string window_name(Window window) const;

 private:
  Display* display_;
};

// Window ids on the command line and in the output are hexadecimal, as xprop and xwininfo show
// them.
Window parse_window_id(const std::string& text);
std::string format_window_id(Window window);

}  // namespace probe
