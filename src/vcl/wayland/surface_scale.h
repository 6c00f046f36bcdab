#pragma once

#include <cmath>

#include "vcl/types.h"

namespace vcl::wayland {

// A surface is laid out in the desktop's logical pixels, and its buffer holds `scale` buffer
// pixels to each of them. The form is built in buffer pixels, at 96 pixels per inch times the
// scale, so its picture reaches the output pixel for pixel; its place stays logical.
constexpr int scale_of_pixels_per_inch(int pixels_per_inch) {
  return pixels_per_inch < 96 ? 1 : (pixels_per_inch + 48) / 96;
}

// The logical pixels that hold `built` buffer pixels: at a whole scale every size the menu names
// is a whole number of them, and an odd length gets one more rather than losing its edge.
constexpr int logical_length(int built, int scale) {
  return (built + scale - 1) / scale;
}

// The logical pixels that show any of the buffer pixels of `built`: input and damage are counted
// in them, and a pixel that shows part of the clock takes its press.
constexpr TRect logical_cover(const TRect& built, int scale) {
  const auto floor_div = [](int value, int by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
  };
  return {floor_div(built.Left, scale), floor_div(built.Top, scale),
          -floor_div(-built.Right, scale), -floor_div(-built.Bottom, scale)};
}

// The buffer pixel under a point of the surface given in logical pixels.
inline int built_coordinate(double logical, int scale) {
  return static_cast<int>(std::floor(logical * scale));
}

}  // namespace vcl::wayland
