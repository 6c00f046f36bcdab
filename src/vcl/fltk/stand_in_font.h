#pragma once

#include <FL/Enumerations.H>

#include "vcl/graphics.h"

namespace vcl::fltk {

// The face, size and text placement that stand in on X for a form's font.
struct StandInFont {
  Fl_Font face;
  Fl_Fontsize size;
  // The height of the text's cell, filled behind it.
  int line_height;
  // Where the pen starts, from the top-left corner of the cell.
  int pen_x;
  int baseline;
};

// The clock's font was laid out so that a time of day, "00:00", fills its time box of 36 by 16
// pixels with characters 13 pixels high; the box grows with the characters on a scaled screen.
// Whichever face fontconfig finds here, it gets the largest size, up to the font's own character
// height, at which every time keeps one pixel free on each side of the box, and its digits sit in
// the middle of it. Needs the display open; the answer is kept per font.
StandInFont stand_in_font(const TFont& font);

}  // namespace vcl::fltk
