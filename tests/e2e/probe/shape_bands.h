#pragma once

#include <vector>

namespace probe {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

// The canonical y-x banded form of a union of rectangles: for every row the maximal runs, rows
// with identical runs merged into one band, ordered by top then left. Two regions are equal
// exactly when their canonical forms are, whatever rectangles the server handed out.
std::vector<Rect> canonical_bands(const std::vector<Rect>& rects);

}  // namespace probe
