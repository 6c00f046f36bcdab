/*
 * Creates a top-level window on the root and names it through both WM_NAME and a UTF-8
 * _NET_WM_NAME. It asks the window manager for the exact position and size and for no decorations,
 * and maps the window only when a placement was given. It then prints the window's id and reports
 * button presses for as long as the process runs.
 */
#include "test_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace probe {

void run_test_window(const XDisplay& display, const TestWindowOptions& options) {
  Display* dpy = display.get();
  // XCreateWindow needs a size even for an unplaced window, so one of 100 by 100 at the origin is
  // used, though it is never mapped.
  const Rect place = options.placement.value_or(Rect{0, 0, 100, 100});
  XSetWindowAttributes attributes{};
  attributes.background_pixel = options.color;
  // The loop reads StructureNotify events but reports only presses.
  attributes.event_mask = ButtonPressMask | StructureNotifyMask;
  const Window window =
      XCreateWindow(dpy, display.root(), place.left, place.top, place.right - place.left,
                    place.bottom - place.top, 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWBackPixel | CWEventMask, &attributes);

  XStoreName(dpy, window, options.title.c_str());
  XChangeProperty(dpy, window, display.atom("_NET_WM_NAME"), display.atom("UTF8_STRING"), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(options.title.data()),
                  static_cast<int>(options.title.size()));
  // A user-given position keeps the window manager from placing it elsewhere.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = place.left;
  hints.y = place.top;
  hints.width = place.right - place.left;
  hints.height = place.bottom - place.top;
  XSetWMNormalHints(dpy, window, &hints);
  // Undecorated, so that the window covers exactly the area asked for.
  const long motif_hints[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
  XChangeProperty(dpy, window, display.atom("_MOTIF_WM_HINTS"), display.atom("_MOTIF_WM_HINTS"), 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(motif_hints), 5);
  if (options.placement)
    XMapWindow(dpy, window);
  // The requests have left the connection before the id is printed for the caller.
  XFlush(dpy);

  std::printf("%s\n", format_window_id(window).c_str());
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(dpy, &event);
    if (event.type == ButtonPress) {
      // The coordinates are relative to the window.
      std::printf("press %u %d %d\n", event.xbutton.button, event.xbutton.x, event.xbutton.y);
      std::fflush(stdout);
    }
  }
}

}  // namespace probe
