#include "region/region.h"

#include <algorithm>

namespace region {

Region Region::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
  const Rect box = Rect{left, top, right, bottom}.ordered();
  if (box.left == box.right || box.top == box.bottom) {
    return {};
  }
  return Region({box});
}

bool Region::contains(std::int32_t x, std::int32_t y) const {
  // Bands never overlap and come in order, so the bottoms rise along the list and the band
  // holding row y starts at the first rectangle reaching below it.
  const auto band = std::partition_point(rects_.begin(), rects_.end(),
                                         [y](const Rect& rect) { return rect.bottom <= y; });
  if (band == rects_.end() || band->top > y) {
    return false;
  }
  const auto band_end = std::partition_point(
      band, rects_.end(), [top = band->top](const Rect& rect) { return rect.top == top; });
  const auto run =
      std::partition_point(band, band_end, [x](const Rect& rect) { return rect.right <= x; });
  return run != band_end && run->left <= x;
}

Rect Region::bounds() const {
  if (rects_.empty()) {
    return {};
  }
  Rect box{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const Rect& rect : rects_) {
    box.left = std::min(box.left, rect.left);
    box.right = std::max(box.right, rect.right);
  }
  return box;
}

}  // namespace region
