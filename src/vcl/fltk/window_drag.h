#pragma once

#include "vcl/fltk/form_view.h"

namespace vcl::fltk {

// Moves the window with the pointer while the left button, pressed on it just now, stays down.
// A window manager that offers moves does the move itself, from the first motion on; elsewhere
// the window follows the pointer here. Timers keep firing either way.
void drag_window(FormView& view);

// The pointer moved with the left button held since the press on the window.
void left_button_dragged(FormView& view);

// A release that still reaches the window came before the manager took the pointer for the move
// it was asked for; the move is called off, or the window would follow the pointer with no
// button held.
void left_button_released(FormView& view);

}  // namespace vcl::fltk
