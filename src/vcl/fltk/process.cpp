#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdlib>
#include <string>

#include "rtl/warnings.h"
#include "vcl/fltk/instance_lock.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {
namespace {

// Without a display there is no window to show a message in, so this is said on the terminal.
Display* open_display_or_exit() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0') {
    rtl::report_warning("no X display to show the clock on (DISPLAY is not set)");
    std::exit(EXIT_FAILURE);
  }
  Display* display = XOpenDisplay(name);
  if (display == nullptr) {
    rtl::report_warning("cannot open the X display \"" + std::string(name) + "\"");
    std::exit(EXIT_FAILURE);
  }
  return display;
}

}  // namespace

// Nothing exists yet when another copy is found here, so the process simply ends.
void start_process() {
  Display* display = open_display_or_exit();
  fl_open_display(display);
  Fl_Window::default_xclass("orvelle");
  if (fltk::take_instance_lock(DisplayString(display)) == fltk::LockResult::kHeldElsewhere) {
    std::exit(EXIT_SUCCESS);
  }
}

void end_process() {
  fltk::release_instance_lock();
}

}  // namespace vcl::platform
