#pragma once

#include <FL/Enumerations.H>

#include "vcl/graphics.h"

namespace vcl::fltk {

// The face, size and text placement that stand in on X for a form's font.
struct StandInFont {
  Fl_Font face;
  Fl_Fontsize size;
  int line_height;
  // Where the pen starts, from the top-left corner of the text's cell.
  int pen_x;
  int baseline;
};

// The clock's font was laid out so that a time of day, "00:00", fills a cell of 36 by 16 pixels
// at a character height of 13; whichever face fontconfig finds here, it gets the largest size at
// which every such time keeps one pixel free on each side of that cell, scaled with the height.
// Needs the display open; the answer is kept per font.
StandInFont stand_in_font(const TFont& font);

}  // namespace vcl::fltk
