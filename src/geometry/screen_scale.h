#pragma once

#include "vcl/types.h"

// The clock is designed at 96 pixels per inch; on a scaled screen every length is the designed
// one times pixels_per_inch / 96, to the nearest whole pixel with halves rounded up (Small, 137
// pixels, is 171 at 125 % and 206 at 150 %). Integer arithmetic keeps the rule exact.
constexpr int scaled_pixels(int pixels, int pixels_per_inch) {
  return (2 * pixels * pixels_per_inch + 96) / 192;
}

// The box the digital time is drawn in and the region keeps open: 36 by 16 pixels at 96 pixels
// per inch, its top-left corner 18 and 8 pixels left of and above the point (x, y).
constexpr vcl::TRect time_box(int x, int y, int pixels_per_inch) {
  const int half_width = scaled_pixels(18, pixels_per_inch);
  const int half_height = scaled_pixels(8, pixels_per_inch);
  return {x - half_width, y - half_height, x + half_width, y + half_height};
}
