#pragma once

#include <FL/Fl_Window.H>

#include <functional>

#include "vcl/forms.h"

namespace vcl::fltk {

// The FLTK window behind a form: presses become the form's mouse messages, paint requests its
// paint_request; where the window system says the window stands goes to its owner.
class FormView final : public Fl_Window {
 public:
  FormView(TForm& form, int left, int top, int width, int height);

  // Moves and sizes the window at the program's request.
  void place(int left, int top, int width, int height);
  // Moves the window where the user's drag took it, and tells the form.
  void move_by_user(int left, int top);
  // The drag is over: the form learns where the window was dropped, then that the drag ended.
  void dropped();
  // After a change of size the manager may have put the window elsewhere: the form learns where.
  void settle_place();
  // While the window follows the pointer itself, further presses wait for the move to end.
  void set_following_pointer(bool following) { following_pointer_ = following; }
  // Runs each time the window manager has mapped the window.
  void set_on_mapped(std::function<void()> on_mapped) { on_mapped_ = std::move(on_mapped); }
  // Runs with each place the window system reports for the window.
  void set_on_placed(std::function<void(int left, int top)> on_placed) {
    on_placed_ = std::move(on_placed);
  }

  void draw() override;
  int handle(int event) override;
  // FLTK calls this when the window system reports where the window is.
  void resize(int left, int top, int width, int height) override;

 private:
  int handle_event(int event);
  void deliver_press();

  TForm& form_;
  std::function<void()> on_mapped_;
  std::function<void(int, int)> on_placed_;
  bool following_pointer_ = false;
  bool resize_answer_pending_ = false;
};

}  // namespace vcl::fltk
