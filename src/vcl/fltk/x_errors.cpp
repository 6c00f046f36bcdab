#include "vcl/fltk/x_errors.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rtl/warnings.h"
#include "vcl/callback_guard.h"
#include "vcl/fltk/form_window.h"
#include "vcl/fltk/x_display.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend_error.h"

namespace vcl::fltk {
namespace {

// Our windows that another client destroyed; requests about them fail from then on.
std::set<Window>& destroyed_windows() {
  static std::set<Window> windows;
  return windows;
}

struct XFault {
  unsigned char error_code;
  unsigned char request_code;
  XID resource;
};

// Errors a vanished window causes, held until the events read with them have been handled: the
// server reports a window's destruction before the errors of later requests about it, but Xlib
// hands the errors over as it reads them, ahead of the events queued before them.
std::vector<XFault>& unexplained_faults() {
  static std::vector<XFault> faults;
  return faults;
}

// While a destroyed window of ours is hidden, the requests that free what was made for it fail:
// the server freed those things along with the window.
bool hiding_destroyed_window = false;

void keep_fault(const XFault& fault) {
  std::string text(128, '\0');
  XGetErrorText(display(), fault.error_code, text.data(), static_cast<int>(text.size()));
  text.resize(text.find('\0'));
  keep_for_later(std::make_exception_ptr(platform::BackendError(
      "The X server refused a request (" + text + ", request " +
      std::to_string(fault.request_code) + ", resource " + std::to_string(fault.resource) + ")")));
}

// An error handler may make no requests, nor unwind through Xlib: it notes the fault, and the
// loop raises it once Xlib has returned.
int on_x_error(Display*, XErrorEvent* error) {
  const XFault fault{error->error_code, error->request_code, error->resourceid};
  if (hiding_destroyed_window || destroyed_windows().contains(fault.resource))
    return 0;
  if (fault.error_code == BadWindow || fault.error_code == BadDrawable ||
      fault.error_code == BadMatch)
    unexplained_faults().push_back(fault);
  else
    keep_fault(fault);
  return 0;
}

// A destruction of one of our windows, read already but not yet handled.
Bool note_destruction(Display*, XEvent* event, XPointer) {
  const XDestroyWindowEvent& destroyed = event->xdestroywindow;
  if (event->type == DestroyNotify && destroyed.event == destroyed.window &&
      fl_find(destroyed.window) != nullptr)
    destroyed_windows().insert(destroyed.window);
  return False;
}

// Runs before each wait for events. A fault's window may have been destroyed by an event still
// waiting in the queue, where a drawing between two waits read it.
void judge_faults(void*) {
  if (unexplained_faults().empty())
    return;
  const std::vector<XFault> faults = std::exchange(unexplained_faults(), {});
  XEvent unused;
  XCheckIfEvent(display(), &unused, note_destruction, nullptr);
  for (const XFault& fault : faults) {
    if (!destroyed_windows().contains(fault.resource))
      keep_fault(fault);
  }
}

// The window counts as closed, as if the user had closed it; the user hears why it went.
void hide_destroyed(Fl_Window& window) {
  rtl::report_warning("Another program destroyed a window of the clock; it is taken as closed");
  XSync(display(), False);
  hiding_destroyed_window = true;
  window.hide();
  XSync(display(), False);
  hiding_destroyed_window = false;
}

// FLTK's own answer to a destroyed window is to close it and make it anew, which fails on the
// drawing state it kept for the window; the event goes no further than here. The clock's window
// is left for the program's end to take down.
int on_x_event(void* event, void*) {
  const auto& x_event = *static_cast<const XEvent*>(event);
  if (x_event.type != DestroyNotify ||
      x_event.xdestroywindow.event != x_event.xdestroywindow.window)
    return 0;
  const Window gone = x_event.xdestroywindow.window;
  Fl_Window* window = fl_find(gone);
  if (window == nullptr)
    return 0;
  destroyed_windows().insert(gone);
  if (FormWindow::find(to_handle(gone)) != nullptr)
    keep_for_later(std::make_exception_ptr(
        platform::BackendError("Another program destroyed the clock window")));
  else
    hide_destroyed(*window);
  return 1;
}

// Xlib's own answer to a lost connection is a message of its own and exit(); ours is the one line
// and status 1 of run_program. The exit handler may return since libX11 1.7, and Xlib's calls on
// the display do nothing from then on, so the loss waits for the loop like a callback's error.
int on_lost_connection(Display*) {
  return 0;
}

void end_after_lost_connection(Display* lost, void*) {
  keep_for_later(std::make_exception_ptr(platform::BackendError(
      "The connection to the X display \"" + std::string(DisplayString(lost)) + "\" was lost")));
}

}  // namespace

void watch_for_lost_display() {
  XSetIOErrorHandler(guarded<on_lost_connection>());
  XSetIOErrorExitHandler(display(), guarded<end_after_lost_connection>(), nullptr);
}

// A later run of the program in the same process (a test's next case) starts afresh.
void watch_for_destroyed_windows() {
  destroyed_windows().clear();
  unexplained_faults().clear();
  XSetErrorHandler(guarded<on_x_error>());
  Fl::remove_system_handler(guarded<on_x_event>());
  Fl::add_system_handler(guarded<on_x_event>(), nullptr);
  Fl::remove_check(guarded<judge_faults>());
  Fl::add_check(guarded<judge_faults>());
}

}  // namespace vcl::fltk
