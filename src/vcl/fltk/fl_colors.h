#pragma once

#include <FL/Enumerations.H>

#include "vcl/types.h"

namespace vcl::fltk {

// FLTK's colour for a plain RGB colour of ours (red in the low byte).
inline Fl_Color to_fl_color(TColor rgb) {
  return fl_rgb_color(static_cast<uchar>(rgb & 0xFF), static_cast<uchar>((rgb >> 8) & 0xFF),
                      static_cast<uchar>((rgb >> 16) & 0xFF));
}

}  // namespace vcl::fltk
