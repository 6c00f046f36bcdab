#include "vcl/fltk/window_drag.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <optional>

#include "vcl/callback_guard.h"
#include "vcl/fltk/x_display.h"
#include "vcl/guarded_callback.h"

namespace vcl::fltk {
namespace {

// A manager that has gone leaves its list of features behind; its check window goes with it.
bool window_manager_moves_windows() {
  {
    XErrorTrap trap;
    const Window check = window_property(root_window(), atom("_NET_SUPPORTING_WM_CHECK"));
    if (check == None || window_property(check, atom("_NET_SUPPORTING_WM_CHECK")) != check) {
      return false;
    }
  }
  const auto supported = atom_list(root_window(), atom("_NET_SUPPORTED"));
  return std::find(supported.begin(), supported.end(), atom("_NET_WM_MOVERESIZE")) !=
         supported.end();
}

constexpr long kFromApplication = 1;

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// A press that may become a move: the manager is asked only once the pointer moves with the
// button held.
struct PendingMove {
  Window window = None;
  ScreenPoint press;
};
PendingMove pending_move;

// The window whose move the manager was asked for and may not have begun yet.
Window move_asked_for = None;

// Where the pointer stands on the screen while the left button holds; nothing once it is up.
std::optional<ScreenPoint> left_button_held(Window window) {
  Window root = None;
  Window child = None;
  ScreenPoint pointer;
  int window_x = 0;
  int window_y = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(display(), window, &root, &child, &pointer.x, &pointer.y, &window_x, &window_y,
                     &buttons) ||
      (buttons & Button1Mask) == 0) {
    return std::nullopt;
  }
  return pointer;
}

// The manager cannot grab the pointer while the press's own grab holds it, so that goes first.
void ask_window_manager_to_move(Window window, ScreenPoint start) {
  constexpr long kMove = 8;
  constexpr long kLeftButton = 1;
  XUngrabPointer(display(), CurrentTime);
  send_to_window_manager(window, atom("_NET_WM_MOVERESIZE"),
                         {start.x, start.y, kMove, kLeftButton, kFromApplication});
  move_asked_for = window;
}

// The press's implicit grab keeps the pointer's events coming to us wherever it goes.
void follow_pointer(FormView& view, ScreenPoint press) {
  const int start_left = view.x();
  const int start_top = view.y();
  view.set_following_pointer(true);
  while (const std::optional<ScreenPoint> pointer = left_button_held(fl_xid(&view))) {
    const int left = start_left + pointer->x - press.x;
    const int top = start_top + pointer->y - press.y;
    if (left != view.x() || top != view.y())
      view.move_by_user(left, top);
    constexpr double kLongestWait = 0.05;
    Fl::wait(kLongestWait);
    rethrow_kept_exception();
  }
  view.set_following_pointer(false);
  view.dropped();
}

// The manager holds the pointer through its move and tells no one when it lets go; the button's
// state does. Looked at a few times a second, so the drop is seen once, whatever the motions.
constexpr double kDropCheckInterval = 0.05;

void check_for_drop(void* data) {
  auto& view = *static_cast<FormView*>(data);
  if (left_button_held(fl_xid(&view))) {
    Fl::repeat_timeout(kDropCheckInterval, guarded<check_for_drop>(), data);
    return;
  }
  move_asked_for = None;
  view.dropped();
}

}  // namespace

// A quick click has its release queued behind the press already; the pointer's state tells,
// where the press event cannot.
void drag_window(FormView& view) {
  const Window window = fl_xid(&view);
  pending_move = {};
  move_asked_for = None;
  if (!left_button_held(window))
    return;
  const ScreenPoint press{Fl::event_x_root(), Fl::event_y_root()};
  if (window_manager_moves_windows()) {
    pending_move = {window, press};
  } else {
    follow_pointer(view, press);
  }
}

// The move is asked for at the first motion, not at the press: a click or a tap never starts
// one, however late its release reaches a manager that cannot call a move off (sway). The
// press's place stays the move's start, so the pointer's way so far is not lost.
void left_button_dragged(FormView& view) {
  const Window window = fl_xid(&view);
  if (pending_move.window != window)
    return;
  const ScreenPoint press = pending_move.press;
  pending_move = {};
  ask_window_manager_to_move(window, press);
  Fl::remove_timeout(guarded<check_for_drop>(), &view);
  Fl::add_timeout(kDropCheckInterval, guarded<check_for_drop>(), &view);
}

void left_button_released(FormView& view) {
  const Window window = fl_xid(&view);
  pending_move = {};
  if (move_asked_for != window)
    return;
  move_asked_for = None;
  constexpr long kCancel = 11;
  send_to_window_manager(window, atom("_NET_WM_MOVERESIZE"), {0, 0, kCancel, 0, kFromApplication});
}

}  // namespace vcl::fltk
