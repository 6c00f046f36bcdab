#pragma once

#include <string>

#include "vcl/types.h"

class Fl_Window;

namespace vcl::fltk {

// Shows the window, placed already, modally and transient for the owner, and returns once it has
// been hidden. Timers keep firing meanwhile; what their callbacks could not let through is raised
// here, as the main loop would.
void run_modal(Fl_Window& window, HWND owner, const std::string& caption);

}  // namespace vcl::fltk
