#include "vcl/fltk/modal_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "vcl/callback_guard.h"
#include "vcl/fltk/window_icon.h"
#include "vcl/fltk/x_display.h"
#include "vcl/fltk/x_window.h"

namespace vcl::fltk {

void run_modal(Fl_Window& window, HWND owner, const std::string& caption) {
  window.set_modal();
  // Above other windows like the clock, or the clock could hide the dialog it opened.
  create_x_window(window,
                  {caption, to_window(owner), {"_NET_WM_STATE_MODAL", "_NET_WM_STATE_ABOVE"}});
  set_window_icon(fl_xid(&window));
  window.show();
  while (window.shown()) {
    Fl::wait();
    rethrow_kept_exception();
  }
}

}  // namespace vcl::fltk
