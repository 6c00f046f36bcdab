#pragma once

// The desktop's scale as X11 desktops publish it: Xft.dpi in the resource database, or Xft/DPI
// in the XSETTINGS of a running settings manager, which wins where both are set.
namespace vcl::fltk {

// Reads the resolution and follows its changes from now on: every form hears of a new one. A
// later run of the program in the same process starts afresh.
void watch_screen_scale();

// A length laid out for 96 pixels per inch (a font size too) at the screen's scale, so menus and
// dialogs grow with it as the clock does.
int scaled(int pixels);

}  // namespace vcl::fltk
