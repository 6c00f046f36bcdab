/*
 * Tries four candidate rectangles around the area to keep clear, each pushed back onto the screen.
 * It returns the first candidate that does not overlap that area at all, or else the one that
 * overlaps it least.
 */
#include "vcl/dialog_placement.h"

#include <algorithm>
#include <array>

namespace vcl {
namespace {

constexpr int kGap = 8;

// Pins value into 0 .. screen_size - size; for example, value 900, size 300 and screen 1000 give
// 700, and a dialog larger than the screen lands at 0.
int clamped(int value, int size, int screen_size) {
  return std::max(0, std::min(value, screen_size - size));
}

// A width or height of zero or less means the rectangles are apart or only touch, so they count as
// not overlapping.
int covered_area(const TRect& a, const TRect& b) {
  const int width = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
  const int height = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

TRect place_beside(const TRect& keep_clear, int width, int height, int screen_width,
                   int screen_height) {
  if (keep_clear.Right <= keep_clear.Left || keep_clear.Bottom <= keep_clear.Top) {
    const int left = clamped((screen_width - width) / 2, width, screen_width);
    const int top = clamped((screen_height - height) / 2, height, screen_height);
    return {left, top, left + width, top + height};
  }
  // Clamped first, so the side candidates start level with the area's top unless that would push
  // the dialog off the bottom edge.
  const int level_top = clamped(keep_clear.Top, height, screen_height);
  const int level_left = clamped(keep_clear.Left, width, screen_width);
  const std::array<std::pair<int, int>, 4> corners = {{
      {keep_clear.Left - kGap - width, level_top},
      {keep_clear.Right + kGap, level_top},
      {level_left, keep_clear.Bottom + kGap},
      {level_left, keep_clear.Top - kGap - height},
  }};
  TRect best{};
  // -1 marks that no candidate has been kept yet; the strict less-than keeps the earlier candidate
  // on ties, so left beats right beats below beats above.
  int best_covered = -1;
  for (const auto& [left, top] : corners) {
    const int place_left = clamped(left, width, screen_width);
    const int place_top = clamped(top, height, screen_height);
    const TRect rect{place_left, place_top, place_left + width, place_top + height};
    const int covered = covered_area(rect, keep_clear);
    if (covered == 0)
      return rect;
    if (best_covered < 0 || covered < best_covered) {
      best = rect;
      best_covered = covered;
    }
  }
  return best;
}

}  // namespace vcl
