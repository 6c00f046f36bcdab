#include "vcl/sim/form_window.h"

namespace vcl::sim {

FormWindow::FormWindow(Desktop& desktop, TForm& form, HWND owner,
                       const platform::FormWindowStyle& style)
    : desktop_(desktop),
      form_(form),
      handle_(desktop.create_window(style.caption, owner)),
      surface_(desktop, handle_) {
  Window& created = window();
  created.topmost = style.stay_on_top;
  created.borderless = style.borderless;
  created.form = &form;
  created.surface = &surface_;
}

FormWindow::~FormWindow() {
  desktop_.destroy_window(handle_);
}

void FormWindow::set_bounds(int left, int top, int width, int height) {
  Window& target = window();
  target.left = left;
  target.top = top;
  if (target.width != width || target.height != height) {
    target.width = width;
    target.height = height;
    target.pixels.assign(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0);
    target.paint_pending = true;
  }
}

void FormWindow::set_visible(bool visible) {
  Window& target = window();
  if (visible && !target.visible)
    target.paint_pending = true;
  target.visible = visible;
}

void FormWindow::invalidate() {
  window().paint_pending = true;
}

// A press on the caption starts the move loop: the window follows the pointer until the button
// is released, and the form learns where it ended. As on the real desktops, every release ends a
// drag, also one that left the window where it was.
LRESULT FormWindow::default_handling(TMessage& message) {
  if (message.Msg != WM_NCLBUTTONDOWN || message.WParam != HTCAPTION)
    return 0;
  const TPoint offset = desktop_.next_drag();
  Window& target = window();
  set_bounds(target.left + offset.x, target.top + offset.y, target.width, target.height);
  form_.window_moved(platform::Key(), target.left, target.top);
  form_.drag_ended(platform::Key());
  return 0;
}

}  // namespace vcl::sim
