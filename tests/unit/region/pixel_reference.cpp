/*
 * Builds expected answers for region tests by brute force. rects_from_pixels turns a per-pixel
 * inside test into bands of runs. polygon_covers decides one pixel by counting the edge crossings
 * at or left of it.
 */
#include "pixel_reference.h"

#include <algorithm>
#include <cstdint>

namespace region_test {

using region::Rect;

std::vector<Rect> rects_from_pixels(Rect box, const std::function<bool(int, int)>& inside) {
  std::vector<Rect> rects;
  std::vector<Rect> band_above;
  for (int y = box.top; y < box.bottom; ++y) {
    std::vector<Rect> row;
    for (int x = box.left; x < box.right; ++x) {
      if (!inside(x, y)) {
        continue;
      }
      if (!row.empty() && row.back().right == x) {
        ++row.back().right;
      } else {
        row.push_back({x, y, x + 1, y + 1});
      }
    }
    // A row joins the band above only when both hold the same runs by left and right. Rows with no
    // pixels never match, because band_above must be non-empty, so empty rows flush the band and
    // add nothing.
    const bool same_runs =
        !band_above.empty() && band_above.size() == row.size() &&
        std::equal(row.begin(), row.end(), band_above.begin(), [](const Rect& a, const Rect& b) {
          return a.left == b.left && a.right == b.right;
        });
    if (same_runs) {
      for (Rect& rect : band_above) {
        ++rect.bottom;
      }
      continue;
    }
    rects.insert(rects.end(), band_above.begin(), band_above.end());
    band_above = row;
  }
  rects.insert(rects.end(), band_above.begin(), band_above.end());
  return rects;
}

bool polygon_covers(std::span<const region::Point> points, region::FillMode mode, int x, int y) {
  int winding = 0;
  int crossings = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const region::Point p = points[i];
    const region::Point q = points[(i + 1) % points.size()];
    // Each edge covers the half-open row range [min y, max y). A row through a shared vertex is
    // thus met by only one of the two edges there, and horizontal edges are skipped.
    if (p.y == q.y || y < std::min(p.y, q.y) || y >= std::max(p.y, q.y)) {
      continue;
    }
    // xc <= x, with xc = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y), without dividing.
    const std::int64_t dy = q.y - p.y;
    // The products are 64-bit so that coordinates near the 32-bit limits do not overflow. The
    // comparison flips with the sign of dy, because the inequality was multiplied through by dy.
    const std::int64_t lhs = std::int64_t{x - p.x} * dy;
    const std::int64_t rhs = std::int64_t{y - p.y} * (q.x - p.x);
    if (dy > 0 ? lhs >= rhs : lhs <= rhs) {
      winding += dy > 0 ? 1 : -1;
      ++crossings;
    }
  }
  return mode == region::FillMode::kWinding ? winding != 0 : crossings % 2 == 1;
}

}  // namespace region_test
