#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdlib>
#include <string>

#include "vcl/application.h"
#include "vcl/fltk/fltk_internals.h"
#include "vcl/fltk/native_session.h"
#include "vcl/fltk/screen_scale.h"
#include "vcl/fltk/x_errors.h"
#include "vcl/platform/backend.h"
#include "vcl/platform/backend_error.h"
#include "vcl/posix/instance_lock.h"

namespace vcl::platform {
namespace {

// Without a display there is no window to show a message in: the failure ends the program, and
// the run time says why on the terminal.
Display* open_display() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0')
    throw BackendError("no X display to show the clock on (DISPLAY is not set)");
  Display* display = XOpenDisplay(name);
  if (display == nullptr)
    throw BackendError("cannot open the X display \"" + std::string(name) + "\"");
  return display;
}

}  // namespace

// Nothing exists yet when another copy is found here, so the process simply ends, as a program
// that finds nothing to do ends: quietly, with success.
void start_process() {
  fltk::hand_over_to_native_program();
  fltk::keep_fltk_options_at_their_defaults();
  Display* display = open_display();
  fl_open_display(display);
  fltk::watch_for_destroyed_windows();
  fltk::watch_for_lost_display();
  fltk::watch_screen_scale();
  Fl_Window::default_xclass("orvelle");
  if (posix::take_instance_lock(DisplayString(display)) == posix::LockResult::kHeldElsewhere)
    Halt(0);
}

void end_process() {
  posix::release_instance_lock();
}

}  // namespace vcl::platform
