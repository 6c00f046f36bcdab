#pragma once

#include <string>
#include <vector>

#include "x_display.h"

namespace probe {

// What a client tells window managers about one window, one fact a line:
//   input 0|1                     WM_HINTS input (absent without an input hint)
//   group ID                      WM_HINTS window group (absent without one)
//   client_leader ID              WM_CLIENT_LEADER
//   transient_for ID              WM_TRANSIENT_FOR
//   type ATOM...                  _NET_WM_WINDOW_TYPE
//   position user|program X Y     WM_NORMAL_HINTS place, with who chose it
//   size user|program W H         WM_NORMAL_HINTS size, with who chose it
//   fixed W H                     WM_NORMAL_HINTS minimum and maximum, when they are equal
std::vector<std::string> window_hints(const XDisplay& display, Window window);

}  // namespace probe
