#include "vcl/fltk/form_view.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "vcl/callback_guard.h"
#include "vcl/fltk/manager_answer.h"
#include "vcl/fltk/window_drag.h"
#include "vcl/fltk/window_surface.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"

namespace vcl::fltk {
namespace {

// A close request from the window manager closes the form as the Close command does; Escape,
// which FLTK also routes here, means nothing to the clock.
void on_window_callback(Fl_Widget*, void* form) {
  if (Fl::event() == FL_CLOSE)
    static_cast<TForm*>(form)->Close();
}

}  // namespace

FormView::FormView(TForm& form, int left, int top, int width, int height)
    : Fl_Window(left, top, width, height), form_(form) {
  end();
  clear_visible();
  box(FL_NO_BOX);
  callback(guarded<on_window_callback>(), &form);
}

void FormView::place(int left, int top, int width, int height) {
  if (shown() && visible() && (width != w() || height != h()))
    resize_answer_pending_ = true;
  Fl_Window::resize(left, top, width, height);
}

void FormView::move_by_user(int left, int top) {
  place(left, top, w(), h());
  form_.window_moved(platform::Key(), left, top);
}

// The manager's last move may still be on its way when the button comes up: the server knows
// where the window stands.
void FormView::dropped() {
  const RootPoint origin = window_origin(fl_xid(this));
  form_.window_moved(platform::Key(), origin.x, origin.y);
  form_.drag_ended(platform::Key());
}

void FormView::settle_place() {
  if (!resize_answer_pending_)
    return;
  resize_answer_pending_ = false;
  const RootPoint origin = wait_for_resize_answer(fl_xid(this));
  form_.window_moved(platform::Key(), origin.x, origin.y);
}

// FLTK calls the three below from its event dispatch: each keeps its failures on our side of it.
void FormView::draw() {
  call_guarded([&] {
    WindowSurface surface;
    form_.paint_request(platform::Key(), surface);
  });
}

int FormView::handle(int event) {
  return call_guarded([&] { return handle_event(event); });
}

int FormView::handle_event(int event) {
  switch (event) {
    case FL_PUSH:
      if (!following_pointer_)
        deliver_press();
      return 1;
    case FL_DRAG:
      if (Fl::event_state(FL_BUTTON1))
        left_button_dragged(*this);
      return 1;
    case FL_RELEASE:
      if (Fl::event_button() == FL_LEFT_MOUSE)
        left_button_released(*this);
      return 1;
    case FL_SHOW:
      if (on_mapped_)
        on_mapped_();
      break;
    default:
      break;
  }
  return Fl_Window::handle(event);
}

// A report of the size asked for is the answer settle_place would wait for.
void FormView::resize(int left, int top, int width, int height) {
  call_guarded([&] {
    if (width == w() && height == h())
      resize_answer_pending_ = false;
    Fl_Window::resize(left, top, width, height);
    if (on_placed_)
      on_placed_(left, top);
  });
}

// A second left press within the double-click time is a double-click, as is every other press
// of a longer run of them.
void FormView::deliver_press() {
  UINT message = 0;
  switch (Fl::event_button()) {
    case FL_LEFT_MOUSE:
      message = Fl::event_clicks() % 2 == 1 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
      break;
    case FL_MIDDLE_MOUSE:
      message = WM_MBUTTONDOWN;
      break;
    case FL_RIGHT_MOUSE:
      message = WM_RBUTTONDOWN;
      break;
    default:
      return;
  }
  form_.handle_message(platform::Key(), message, 0,
                       make_mouse_l_param(Fl::event_x(), Fl::event_y()));
}

}  // namespace vcl::fltk
