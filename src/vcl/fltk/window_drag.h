#pragma once

#include "vcl/fltk/form_view.h"

namespace vcl::fltk {

// Moves the window with the pointer while the left button, pressed on it just now, stays down.
// A window manager that offers moves does the move itself; elsewhere the window follows the
// pointer here. Timers keep firing either way.
void drag_window(FormView& view);

}  // namespace vcl::fltk
