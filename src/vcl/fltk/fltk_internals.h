#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

class Fl_Window;

// The few things the X11 backend needs of FLTK 1.3 that FLTK keeps to its own internals (what
// <FL/x.H> shows only to code defining FL_INTERNALS). They live here alone, so that a move to
// another FLTK touches one file; each says what FLTK 1.4 has in its place.
namespace vcl::fltk {

// Makes the X window `xid`, created by us, the one FLTK shows and draws `window` in.
void adopt_x_window(Fl_Window& window, Window xid);

// Sends the window manager what FLTK tells it of its own windows: the size limits and whether
// the window has decorations.
void send_fltk_window_hints(Fl_Window& window);

// Lets FLTK draw `window` before its first exposure, which a window that no longer asks for
// exposures never gets.
void stop_waiting_for_exposure(Fl_Window& window);

// Gives FLTK its default options without its reading them from its preferences files, which it
// would otherwise do the first time a widget asks for an option, writing the files back where
// they lack the options (~/.fltk/fltk.org/fltk.prefs, and /etc/fltk for root): files in the
// user's home that nothing asked for. Called before any widget exists.
void keep_fltk_options_at_their_defaults();

// The Xft font FLTK has just chosen with fl_font(), for drawing its glyphs ourselves.
XftFont* current_xft_font();

}  // namespace vcl::fltk
