#pragma once

#include <X11/Xlib.h>

namespace vcl::fltk {

// While it lives, an open menu gets the keys where the X server alone cannot give them to it:
// under XWayland, keys reach X only while the compositor focuses one of its windows, and an X
// keyboard grab does not make it focus one (mutter, GNOME's compositor, focuses nothing for a
// window that takes no focus). Once the menu holds its grab, the window it opened from takes the
// input focus, which the compositor then follows and which the grab hands on to the menu; mutter
// takes the focus back from a window that takes none, but not while a grab is active. When the
// menu closes, the focus goes back to the window that had it: the clock never keeps it.
class MenuKeyboard {
 public:
  explicit MenuKeyboard(Window opened_from);
  ~MenuKeyboard();
  MenuKeyboard(const MenuKeyboard&) = delete;
  MenuKeyboard& operator=(const MenuKeyboard&) = delete;

 private:
  static void focus_once_grabbed(void* keyboard);

  Window opened_from_ = None;
  bool watching_ = false;
  bool moved_ = false;
  Window previous_focus_ = None;
  int previous_revert_to_ = RevertToParent;
};

}  // namespace vcl::fltk
