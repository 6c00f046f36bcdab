#pragma once

#include <FL/Fl_Window.H>

namespace vcl::fltk {

// A window laid out for 96 pixels per inch brought to the screen's scale as a whole: its size,
// each widget's place and size, and the fonts of labels and text fields.
void scale_layout(Fl_Window& window);

}  // namespace vcl::fltk
