#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "region/region.h"

namespace region {

// A region held as bits, row by row, over an area that grows as pieces need it. Merging a piece
// costs a few word operations per row of the piece however large the region has grown, where a
// merge of rectangle lists walks the whole list; the canonical rectangles are read out once, when
// the region is wanted. For a region built from many small pieces in a small area.
class PixelRows {
 public:
  // Whether a region spanning `bounds` is small enough to be held as bits.
  static bool suits(const Rect& bounds);

  explicit PixelRows(const Region& first);
  ~PixelRows();
  PixelRows(PixelRows&& other) noexcept;
  PixelRows(const PixelRows&) = delete;
  PixelRows& operator=(const PixelRows&) = delete;
  PixelRows& operator=(PixelRows&&) = delete;

  // Gives false, changing nothing, when the union would be too large to be held as bits.
  bool unite(const Region& piece) { return unite(piece, piece.bounds()); }
  // The same for a caller that has the piece's bounds at hand.
  bool unite(const Region& piece, const Rect& piece_bounds);
  bool empty() const { return !has_pixels_; }
  // Whether the pixels make one rectangle.
  bool is_rectangle() const;
  Region region() const;

 private:
  static constexpr std::int32_t kWordBits = 64;

  bool make_room(const Rect& bounds);
  void give_back();
  std::uint64_t* row(std::int32_t y) {
    return bits_.data() + static_cast<std::size_t>(y - area_.top) * words_per_row_;
  }
  const std::uint64_t* row(std::int32_t y) const {
    return bits_.data() + static_cast<std::size_t>(y - area_.top) * words_per_row_;
  }

  // The pixels the bits stand for; its left edge is a whole number of words from any earlier
  // one, so growing to the left moves whole words.
  Rect area_;
  std::size_t words_per_row_ = 0;
  std::vector<std::uint64_t> bits_;
  // The pieces' pixels counted with their overlaps: at least the pixels held.
  std::int64_t piece_pixels_ = 0;
  Rect bounds_;
  bool has_pixels_ = false;
};

}  // namespace region
