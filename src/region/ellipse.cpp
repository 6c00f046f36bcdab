#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "region/band_writer.h"
#include "region/region.h"

namespace region {
namespace {

using Wide = __int128;

// The midpoint walk from the top of the ellipse to its middle row, in doubled coordinates so
// that the half-pixel centre and semi-axes of even sizes stay integers. Returns, for each row
// from the top down to the middle, twice the largest x offset reached on that row.
std::vector<std::int64_t> doubled_half_widths(std::int64_t width, std::int64_t height) {
  const std::int64_t a2 = width - 1;
  const std::int64_t b2 = height - 1;
  const Wide aa = Wide{a2} * a2;
  const Wide bb = Wide{b2} * b2;
  const Wide aabb = aa * bb;
  // Sixteen times b^2 x^2 + a^2 y^2 - a^2 b^2 at the doubled point (x2, y2).
  const auto f = [&](std::int64_t x2, std::int64_t y2) {
    return bb * x2 * x2 + aa * y2 * y2 - aabb;
  };

  std::int64_t x2 = a2 % 2;
  std::int64_t y2 = b2;
  std::vector<std::int64_t> half_widths;
  half_widths.reserve(static_cast<std::size_t>(b2 / 2 + 1));
  half_widths.push_back(x2);
  while (bb * x2 < aa * y2 && y2 >= 2) {
    const bool moves_down = f(x2 + 2, y2 - 1) >= 0;
    x2 += 2;
    if (moves_down) {
      y2 -= 2;
      half_widths.push_back(x2);
    } else {
      half_widths.back() = x2;
    }
  }
  while (y2 >= 2) {
    if (f(x2 + 1, y2 - 2) < 0) {
      x2 += 2;
    }
    y2 -= 2;
    half_widths.push_back(x2);
  }
  return half_widths;
}

}  // namespace

Region Region::ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
  const Rect box = Rect{left, top, right, bottom}.ordered();
  // The pixels fill the block one short of the right and bottom edges.
  const std::int64_t width = std::int64_t{box.right} - box.left - 1;
  const std::int64_t height = std::int64_t{box.bottom} - box.top - 1;
  if (width <= 0 || height <= 0) {
    return {};
  }
  // Beyond this the squared terms of the midpoint test no longer fit 128 bits.
  constexpr std::int64_t kMaxSide = std::numeric_limits<std::int32_t>::max();
  if (width > kMaxSide || height > kMaxSide) {
    throw std::length_error("ellipse bounding box too large");
  }

  const std::vector<std::int64_t> half_widths = doubled_half_widths(width, height);
  const std::int64_t doubled_centre_x = std::int64_t{box.left} + box.right - 2;
  const std::int64_t last_row = std::int64_t{box.bottom} - 2;
  Region shape;
  detail::BandWriter writer(shape.rects_, 2 * half_widths.size());
  for (std::int64_t row = box.top; row <= last_row; ++row) {
    const std::int64_t from_edge = std::min(row - box.top, last_row - row);
    const std::int64_t x2 = half_widths[static_cast<std::size_t>(from_edge)];
    writer.add_single_run_band(static_cast<std::int32_t>(row), static_cast<std::int32_t>(row + 1),
                               static_cast<std::int32_t>((doubled_centre_x - x2) / 2),
                               static_cast<std::int32_t>((doubled_centre_x + x2) / 2 + 1));
  }
  return shape;
}

}  // namespace region
