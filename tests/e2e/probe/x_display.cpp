/*
 * Wraps one Xlib connection and turns window properties into standard types, freeing each Xlib
 * buffer before returning. window_name tries UTF-8 _NET_WM_NAME first and falls back to WM_NAME.
 * Window ids parse in any base that stoul accepts and print as hexadecimal.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <stdexcept>

namespace probe {

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr)
    throw std::runtime_error("cannot open the X display named by DISPLAY");
}

XDisplay::~XDisplay() {
  XCloseDisplay(display_);
}

std::string XDisplay::atom_name(Atom atom) const {
  char* name = XGetAtomName(display_, atom);
  // An atom the server cannot name reads as "?".
  if (name == nullptr)
    return "?";
  std::string result = name;
  XFree(name);
  return result;
}

std::vector<unsigned long> XDisplay::long_property(Window window, const char* name) const {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // Reads at most 1024 items without deleting the property; anything past them is dropped.
  if (XGetWindowProperty(display_, window, atom(name), 0, 1024, False, AnyPropertyType,
                         &actual_type, &actual_format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    // Items of 8 or 16 bits give an empty result, the same as an absent property.
    if (actual_format == 32) {
      // Xlib hands 32-bit items back as longs.
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      items.assign(values, values + count);
    }
    XFree(data);
  }
  return items;
}

std::string XDisplay::window_name(Window window) const {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display_, window, atom("_NET_WM_NAME"), 0, 1024, False,
                         atom("UTF8_STRING"), &actual_type, &actual_format, &count, &remaining,
                         &data) == Success &&
      data != nullptr) {
    if (actual_format == 8)
      name.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
    // Any other format, including an absent property, falls through to WM_NAME.
    if (actual_format == 8)
      return name;
  }
  char* legacy = nullptr;
  if (XFetchName(display_, window, &legacy) && legacy != nullptr) {
    name = legacy;
    XFree(legacy);
  }
  return name;
}

Window parse_window_id(const std::string& text) {
  std::size_t end = 0;
  // Base 0 takes "0x1a00003", leading-zero octal or decimal; trailing text such as "0x12g" leaves
  // end short of the size.
  const unsigned long id = std::stoul(text, &end, 0);
  if (end != text.size())
    throw std::invalid_argument("not a window id: " + text);
  return static_cast<Window>(id);
}

std::string format_window_id(Window window) {
  char buffer[32];
  // For example, 27262979 prints as "0x1a00003".
  std::snprintf(buffer, sizeof buffer, "0x%lx", static_cast<unsigned long>(window));
  return buffer;
}

}  // namespace probe
