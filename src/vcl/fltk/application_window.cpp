#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include "vcl/fltk/window_icon.h"
#include "vcl/fltk/x_display.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {

// Never mapped, so no window manager ever frames it; other copies find it by its text alone.
HWND create_application_window() {
  XSetWindowAttributes attributes{};
  const Window window = XCreateWindow(fltk::display(), fltk::root_window(), 0, 0, 1, 1, 0,
                                      CopyFromParent, InputOnly, CopyFromParent, 0, &attributes);
  const long pid = getpid();
  XChangeProperty(fltk::display(), window, fltk::atom("_NET_WM_PID"), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  // The leader of the program's windows names itself, as the session conventions ask.
  const long leader = static_cast<long>(window);
  XChangeProperty(fltk::display(), window, fltk::atom("WM_CLIENT_LEADER"), XA_WINDOW, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&leader), 1);
  XClassHint class_hint{const_cast<char*>("orvelle"), const_cast<char*>("Orvelle")};
  XSetClassHint(fltk::display(), window, &class_hint);
  fltk::set_window_icon(window);
  XFlush(fltk::display());
  return fltk::to_handle(window);
}

void destroy_application_window(HWND window) {
  XDestroyWindow(fltk::display(), fltk::to_window(window));
  XFlush(fltk::display());
}

// Flushed at once: a copy starting now must already see the title.
void set_window_text(HWND window, const std::string& text) {
  fltk::set_window_names(fltk::to_window(window), text);
  XFlush(fltk::display());
}

}  // namespace vcl::platform
