#pragma once

#include <cairo.h>

#include "vcl/graphics.h"

namespace vcl::wayland {

// The face, size and text placement that stand in for a form's font in the time box.
struct TimeBoxFont {
  bool bold = false;
  double size = 0;
  // The height of the text's cell, filled behind it.
  int line_height = 0;
  // Where the pen starts, from the top-left corner of the cell.
  int pen_x = 0;
  int baseline = 0;
};

// The clock's font was laid out so that a time of day, "00:00", fills its time box of 36 by 16
// pixels, and at a larger scale a box as much larger as the font. Whichever face fontconfig finds
// here, it gets the largest size, up to the font's own character height, at which every time
// keeps one pixel free on each side of the box, and its digits sit in the middle of it. The
// answer is kept per font.
TimeBoxFont time_box_font(const TFont& font);

// Selects the stand-in face and size on a cairo context.
void select_time_box_font(cairo_t* cr, const TimeBoxFont& font);

}  // namespace vcl::wayland
