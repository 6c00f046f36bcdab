#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace region {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Pixels left <= x < right, top <= y < bottom.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  // The same box with its corners in order, as the constructors of regions take them.
  Rect ordered() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
  }

  bool operator==(const Rect&) const = default;
};

enum class FillMode { kAlternate, kWinding };

// A set of pixels held in the canonical y-x band form: rectangles ordered by top then left,
// maximal runs within a row, and vertically adjacent rows with identical runs merged into one
// band. Two regions covering the same pixels therefore have identical rectangle lists.
class Region {
 public:
  Region() = default;

  // Corners in any order; an empty rectangle gives the empty region.
  static Region rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom);
  // Sampled at integer points: row y takes the spans between edge crossings at height y, and a
  // span [xa, xb) covers the pixels ceil(xa) <= x < ceil(xb).
  static Region polygon(std::span<const Point> points, FillMode mode);
  // The ellipse inscribed in the block [left, right - 1) x [top, bottom - 1).
  static Region ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom);

  Region united(const Region& other) const;
  // The same in place; the list it leaves behind is kept for the next call, so a region built
  // up piece by piece costs no allocation once the buffers have grown.
  void unite(const Region& other);

  const std::vector<Rect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  bool contains(std::int32_t x, std::int32_t y) const;
  // The smallest rectangle holding every pixel; all zero for the empty region.
  Rect bounds() const;

  bool operator==(const Region&) const = default;

 private:
  friend class PixelRows;

  explicit Region(std::vector<Rect> canonical_rects) : rects_(std::move(canonical_rects)) {}
  // At least three points.
  static Region scanned_polygon(std::span<const Point> points, FillMode mode);
  static void unite_into(const std::vector<Rect>& a, const std::vector<Rect>& b,
                         std::vector<Rect>& out);

  std::vector<Rect> rects_;
};

}  // namespace region
