#include "vcl/fltk/fltk_internals.h"

#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace vcl::fltk {

namespace {

// FLTK keeps whether it has read its options in a private member of Fl. An explicit
// instantiation may name any member, whatever its access, and the friend defined here hands out
// the member's address.
unsigned char* options_read_flag();

template <unsigned char* flag>
struct OptionsReadFlag {
  friend unsigned char* options_read_flag() { return flag; }
};

template struct OptionsReadFlag<&Fl::options_read_>;

}  // namespace

// FLTK 1.4 switches the files off with Fl_Preferences::file_access(Fl_Preferences::NONE).
void keep_fltk_options_at_their_defaults() {
  *options_read_flag() = 1;
  // The values FLTK takes where no preferences file says otherwise.
  Fl::option(Fl::OPTION_ARROW_FOCUS, false);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
  Fl::option(Fl::OPTION_DND_TEXT, true);
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, true);
}

// FLTK 1.4 keeps Fl_X::set_xid for X11, declared in <FL/platform.H> (FL_INTERNALS still).
void adopt_x_window(Fl_Window& window, Window xid) {
  Fl_X::set_xid(&window, xid);
}

// FLTK 1.4 moved sendxjunk into its X11 window driver (Fl_X11_Window_Driver, a header it does
// not install); there the public Fl_Window::size_range() on a shown window has the driver send
// the same hints.
void send_fltk_window_hints(Fl_Window& window) {
  Fl_X::i(&window)->sendxjunk();
}

// FLTK 1.4 holds the flag in its window driver (Fl_Window_Driver::wait_for_expose_value, in a
// header it does not install) and offers no public way to clear it; the window would have to
// keep asking for exposures until its first one.
void stop_waiting_for_exposure(Fl_Window& window) {
  Fl_X::i(&window)->wait_for_expose = 0;
}

// FLTK 1.4 still names fl_xftfont to its internals in <FL/x11.H>, but only its builds that draw
// X11 through Xft have one; those that draw through Cairo would need the glyphs drawn through
// Cairo too.
XftFont* current_xft_font() {
  return static_cast<XftFont*>(fl_xftfont);
}

}  // namespace vcl::fltk
