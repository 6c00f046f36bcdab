#pragma once

// Another client may destroy our windows: any X client can destroy any window. The clock's own
// window gone ends the program, as nothing is left to show; a dialog or the help window gone is
// taken as closed. X errors that follow from such a destruction are expected; any other X error
// ends the program the way a backend error does, where Xlib's own handler would abort it.
namespace vcl::fltk {

// Takes over X errors and watches for destroyed windows, from the display's opening on.
void watch_for_destroyed_windows();

// A lost connection to the X server ends the program as an error outside the error box does.
void watch_for_lost_display();

}  // namespace vcl::fltk
