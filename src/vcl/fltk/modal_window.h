#pragma once

#include <string>

#include "vcl/types.h"

class Fl_Window;

namespace vcl::fltk {

// Shows the window modally, transient for the owner and centred on the screen, and returns once
// it has been hidden. Timers keep firing meanwhile.
void run_modal(Fl_Window& window, HWND owner, const std::string& caption);

// The same, where the window has been placed already.
void run_modal_in_place(Fl_Window& window, HWND owner, const std::string& caption);

}  // namespace vcl::fltk
