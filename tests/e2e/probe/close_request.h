#pragma once

#include <X11/Xlib.h>

#include "x_display.h"

namespace probe {

// Sends the window's client WM_DELETE_WINDOW, as a window manager's close button does: the client
// closes the window itself, where a destroyed window would leave it failing on a dead id.
void ask_to_close(const XDisplay& display, Window window);

}  // namespace probe
