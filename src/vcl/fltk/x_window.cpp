#include "vcl/fltk/x_window.h"

#include <unistd.h>

#define FL_INTERNALS
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "vcl/fltk/window_visual.h"
#include "vcl/fltk/x_display.h"

namespace vcl::fltk {
namespace {

// The events FLTK asks for on its own top-level windows.
constexpr long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                            KeymapStateMask | FocusChangeMask | ButtonPressMask |
                            ButtonReleaseMask | EnterWindowMask | LeaveWindowMask |
                            PropertyChangeMask | PointerMotionMask;

void describe_client(Window window) {
  XSetWMProperties(display(), window, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
  const long pid = getpid();
  XChangeProperty(display(), window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  Atom delete_window = atom("WM_DELETE_WINDOW");
  XSetWMProtocols(display(), window, &delete_window, 1);
  XClassHint class_hint{const_cast<char*>("orvelle"), const_cast<char*>("Orvelle")};
  XSetClassHint(display(), window, &class_hint);
  XWMHints* hints = XAllocWMHints();
  hints->flags = InputHint;
  hints->input = True;
  XSetWMHints(display(), window, hints);
  XFree(hints);
}

}  // namespace

void create_x_window(Fl_Window& window, const XWindowSetup& setup) {
  fl_open_display();
  XSetWindowAttributes attributes{};
  attributes.event_mask = kEventMask;
  const WindowVisual& visual = shaped_window_visual();
  attributes.colormap = visual.colormap;
  attributes.border_pixel = 0;
  attributes.bit_gravity = ForgetGravity;
  const Window xid =
      XCreateWindow(display(), root_window(), window.x(), window.y(), std::max(window.w(), 1),
                    std::max(window.h(), 1), 0, visual.depth, InputOutput, visual.visual,
                    CWBorderPixel | CWColormap | CWEventMask | CWBitGravity, &attributes);
  describe_client(xid);
  set_window_names(xid, setup.name);
  if (setup.transient_for != None)
    XSetTransientForHint(display(), xid, setup.transient_for);
  if (!setup.states.empty()) {
    std::vector<Atom> states;
    for (const char* state : setup.states)
      states.push_back(atom(state));
    set_atom_list(xid, atom("_NET_WM_STATE"), states);
  }
  Fl_X* native = Fl_X::set_xid(&window, xid);
  // Size limits, position and decorations, as FLTK tells them for its own windows.
  native->sendxjunk();
}

}  // namespace vcl::fltk
