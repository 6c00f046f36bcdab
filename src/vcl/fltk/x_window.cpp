#include "vcl/fltk/x_window.h"

#include <unistd.h>

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vcl/fltk/fltk_internals.h"
#include "vcl/fltk/window_visual.h"
#include "vcl/fltk/x_display.h"

namespace vcl::fltk {
namespace {

// The events FLTK asks for on its own top-level windows.
constexpr std::uint32_t kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask |
                                     KeyReleaseMask | KeymapStateMask | FocusChangeMask |
                                     ButtonPressMask | ButtonReleaseMask | EnterWindowMask |
                                     LeaveWindowMask | PropertyChangeMask | PointerMotionMask;

// Xlib cannot create a window under an id chosen beforehand; the XCB connection underneath it
// can, and keeps its requests in order with Xlib's.
void create_with_id(Window id, const Fl_Window& window, bool shaped) {
  xcb_connection_t* connection = XGetXCBConnection(display());
  const WindowVisual visual =
      shaped ? shaped_window_visual()
             : WindowVisual{fl_visual->visual, fl_visual->depth, fl_colormap, false};
  // The values go in the order of their mask bits.
  const std::uint32_t values[] = {0, ForgetGravity, kEventMask,
                                  static_cast<std::uint32_t>(visual.colormap)};
  xcb_create_window(
      connection, static_cast<std::uint8_t>(visual.depth), static_cast<xcb_window_t>(id),
      static_cast<xcb_window_t>(root_window()), static_cast<std::int16_t>(window.x()),
      static_cast<std::int16_t>(window.y()), static_cast<std::uint16_t>(std::max(window.w(), 1)),
      static_cast<std::uint16_t>(std::max(window.h(), 1)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
      static_cast<xcb_visualid_t>(XVisualIDFromVisual(visual.visual)),
      XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
}

void describe_client(Window window, const XWindowSetup& setup) {
  XSetWMProperties(display(), window, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
  const long pid = getpid();
  XChangeProperty(display(), window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  // A window that never takes the focus still offers to be asked for it: tiling managers such as
  // i3 ignore the input hint and focus a clicked window themselves unless it says it takes the
  // focus on its own, and the request then goes unanswered.
  std::vector<Atom> protocols{atom("WM_DELETE_WINDOW")};
  if (!setup.takes_focus)
    protocols.push_back(atom("WM_TAKE_FOCUS"));
  XSetWMProtocols(display(), window, protocols.data(), static_cast<int>(protocols.size()));
  XClassHint class_hint{const_cast<char*>("orvelle"), const_cast<char*>("Orvelle")};
  XSetClassHint(display(), window, &class_hint);
  XWMHints* hints = XAllocWMHints();
  hints->flags = InputHint;
  hints->input = setup.takes_focus ? True : False;
  if (setup.group_leader != None) {
    hints->flags |= WindowGroupHint;
    hints->window_group = setup.group_leader;
  }
  XSetWMHints(display(), window, hints);
  XFree(hints);
  if (setup.group_leader != None) {
    const long leader = static_cast<long>(setup.group_leader);
    XChangeProperty(display(), window, atom("WM_CLIENT_LEADER"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&leader), 1);
  }
  if (setup.transient_for != None)
    XSetTransientForHint(display(), window, setup.transient_for);
  if (setup.type != nullptr)
    set_atom_list(window, atom("_NET_WM_WINDOW_TYPE"), {atom(setup.type)});
  if (!setup.states.empty()) {
    std::vector<Atom> states;
    for (const char* state : setup.states)
      states.push_back(atom(state));
    set_atom_list(window, atom("_NET_WM_STATE"), states);
  }
}

// The place and size both as the user's choice, so that no manager places the window by its
// own rules, and fixed, as nothing resizes the window but the program. The place is the frame's
// corner: a manager that frames the window anyway and had to keep the window's own corner in
// place would lift the frame above the screen's edge, and some (fluxbox) then move it elsewhere
// before mapping; a window shifted by a frame asks once more where it is to stand.
void describe_user_placement(Window window, const Fl_Window& view) {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = USPosition | USSize | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
  hints->x = view.x();
  hints->y = view.y();
  hints->width = hints->min_width = hints->max_width = std::max(view.w(), 1);
  hints->height = hints->min_height = hints->max_height = std::max(view.h(), 1);
  hints->win_gravity = NorthWestGravity;
  XSetWMNormalHints(display(), window, hints);
  XFree(hints);
}

}  // namespace

Window reserve_window_id() {
  fl_open_display();
  return XAllocID(display());
}

void create_x_window(Fl_Window& window, const XWindowSetup& setup) {
  const Window xid = setup.id != None ? setup.id : reserve_window_id();
  create_with_id(xid, window, setup.shaped);
  describe_client(xid, setup);
  set_window_names(xid, setup.name);
  adopt_x_window(window, xid);
  send_fltk_window_hints(window);
  if (setup.placed_by_user)
    describe_user_placement(xid, window);
}

}  // namespace vcl::fltk
