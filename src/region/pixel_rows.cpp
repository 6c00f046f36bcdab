#include "region/pixel_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "region/band_writer.h"

namespace region {
namespace {

// A few screens' worth: beyond this the bits would cost more than the rectangle lists.
constexpr std::int64_t kLargestSide = 8192;
constexpr std::int64_t kLargestArea = std::int64_t{2048} * 2048;
// Room left around the pieces when the area grows, so a region built outwards piece by piece
// grows its area a few times only; a whole clock face, up to 500 pixels across (the largest
// size at 200 %), fits around any of its pieces.
constexpr std::int32_t kMargin = 512;

Rect bounding(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::int32_t floor_to_word(std::int64_t x) {
  const std::int64_t word = 64;
  return static_cast<std::int32_t>((x >= 0 ? x : x - (word - 1)) / word * word);
}

// Buffers of bits kept all zero between uses: a region built afresh every second takes one
// without writing a word of it, and clears only the rows it used when it is done.
std::vector<std::vector<std::uint64_t>>& zeroed_buffers() {
  thread_local std::vector<std::vector<std::uint64_t>> buffers;
  return buffers;
}

std::vector<std::uint64_t> zeroed_buffer(std::size_t words) {
  auto& buffers = zeroed_buffers();
  std::vector<std::uint64_t> buffer;
  if (!buffers.empty()) {
    buffer = std::move(buffers.back());
    buffers.pop_back();
  }
  if (buffer.size() < words)
    buffer.resize(words, 0);
  return buffer;
}

}  // namespace

PixelRows::~PixelRows() {
  give_back();
}

PixelRows::PixelRows(PixelRows&& other) noexcept
    : area_(other.area_),
      words_per_row_(other.words_per_row_),
      bits_(std::move(other.bits_)),
      piece_pixels_(other.piece_pixels_),
      bounds_(other.bounds_),
      has_pixels_(other.has_pixels_) {
  other.bits_.clear();
  other.has_pixels_ = false;
}

// The rows used are cleared, so the buffer goes back all zero.
void PixelRows::give_back() {
  if (bits_.empty())
    return;
  if (has_pixels_) {
    const auto first_word = static_cast<std::size_t>(bounds_.left - area_.left) / kWordBits;
    const auto last_word = static_cast<std::size_t>(bounds_.right - 1 - area_.left) / kWordBits;
    for (std::int32_t y = bounds_.top; y < bounds_.bottom; ++y)
      std::fill(row(y) + first_word, row(y) + last_word + 1, 0);
  }
  zeroed_buffers().push_back(std::move(bits_));
  bits_.clear();
}

bool PixelRows::suits(const Rect& bounds) {
  const std::int64_t width = std::int64_t{bounds.right} - bounds.left + 2 * kMargin + kWordBits;
  const std::int64_t height = std::int64_t{bounds.bottom} - bounds.top + 2 * kMargin;
  return width <= kLargestSide && height <= kLargestSide && width * height <= kLargestArea;
}

PixelRows::PixelRows(const Region& first) {
  unite(first);
}

// The pixels can fill their bounding box only if the pieces together have as many; when they
// have, the bits are looked at.
bool PixelRows::is_rectangle() const {
  if (empty())
    return false;
  const std::int64_t box =
      (std::int64_t{bounds_.right} - bounds_.left) * (std::int64_t{bounds_.bottom} - bounds_.top);
  if (piece_pixels_ < box)
    return false;
  const Region shape = region();
  return shape.rects().size() == 1;
}

bool PixelRows::make_room(const Rect& bounds) {
  if (!bits_.empty() && inside(bounds, area_))
    return true;
  const Rect wanted = bits_.empty() ? bounds : bounding(bounds, bounds_);
  if (!suits(wanted))
    return false;
  Rect area{floor_to_word(std::int64_t{wanted.left} - kMargin), wanted.top - kMargin, 0,
            wanted.bottom + kMargin};
  if (!bits_.empty())
    area = {std::min(area.left, area_.left), std::min(area.top, area_.top), 0,
            std::max(area.bottom, area_.bottom)};
  const std::int64_t right = std::max<std::int64_t>(std::int64_t{wanted.right} + kMargin,
                                                    bits_.empty() ? 0 : std::int64_t{area_.right});
  const auto words = static_cast<std::size_t>((right - area.left + kWordBits - 1) / kWordBits);
  area.right = static_cast<std::int32_t>(area.left + static_cast<std::int64_t>(words) * kWordBits);
  std::vector<std::uint64_t> bits =
      zeroed_buffer(words * static_cast<std::size_t>(area.bottom - area.top));
  if (!bits_.empty()) {
    const auto shift = static_cast<std::size_t>((area_.left - area.left) / kWordBits);
    for (std::int32_t y = bounds_.top; y < bounds_.bottom; ++y) {
      std::memcpy(bits.data() + static_cast<std::size_t>(y - area.top) * words + shift, row(y),
                  words_per_row_ * sizeof(std::uint64_t));
    }
    give_back();
  }
  area_ = area;
  words_per_row_ = words;
  bits_ = std::move(bits);
  return true;
}

// The loop over the rows keeps the area's corner and the row length in locals: the bits are
// written as std::uint64_t, the same type as words_per_row_, which the compiler would otherwise
// read again after every word written. A rectangle's words and masks serve all its rows.
bool PixelRows::unite(const Region& piece, const Rect& box) {
  if (piece.empty())
    return true;
  if (!make_room(box))
    return false;
  const std::int32_t area_left = area_.left;
  const std::int32_t area_top = area_.top;
  const std::size_t stride = words_per_row_;
  std::uint64_t* const rows = bits_.data();
  std::int64_t pixels = 0;
  for (const Rect& rect : piece.rects()) {
    const auto from = static_cast<std::uint32_t>(rect.left - area_left);
    const auto to = static_cast<std::uint32_t>(rect.right - area_left);
    const std::uint32_t first = from / kWordBits;
    const std::uint32_t last = (to - 1) / kWordBits;
    const std::uint64_t first_mask = ~std::uint64_t{0} << (from % kWordBits);
    const std::uint64_t last_mask = ~std::uint64_t{0} >> (kWordBits - 1 - (to - 1) % kWordBits);
    std::uint64_t* bits = rows + static_cast<std::size_t>(rect.top - area_top) * stride;
    std::uint64_t* const end = rows + static_cast<std::size_t>(rect.bottom - area_top) * stride;
    if (first == last) {
      const std::uint64_t mask = first_mask & last_mask;
      for (; bits != end; bits += stride)
        bits[first] |= mask;
    } else {
      for (; bits != end; bits += stride) {
        bits[first] |= first_mask;
        for (std::uint32_t word = first + 1; word < last; ++word)
          bits[word] = ~std::uint64_t{0};
        bits[last] |= last_mask;
      }
    }
    pixels += (std::int64_t{rect.right} - rect.left) * (std::int64_t{rect.bottom} - rect.top);
  }
  piece_pixels_ += pixels;
  bounds_ = empty() ? box : bounding(bounds_, box);
  has_pixels_ = true;
  return true;
}

// Row by row: a row whose bits repeat the row above joins its band, any other starts a band of
// its own runs, found a word at a time.
Region PixelRows::region() const {
  Region shape;
  if (empty())
    return shape;
  detail::BandWriter writer(shape.rects_, static_cast<std::size_t>(bounds_.bottom - bounds_.top));
  const std::size_t first_word = static_cast<std::size_t>(bounds_.left - area_.left) / kWordBits;
  const std::size_t last_word =
      static_cast<std::size_t>(bounds_.right - 1 - area_.left) / kWordBits;
  const std::size_t span = (last_word - first_word + 1) * sizeof(std::uint64_t);
  const std::uint64_t* above = nullptr;
  std::int32_t band_top = 0;
  for (std::int32_t y = bounds_.top; y <= bounds_.bottom; ++y) {
    const std::uint64_t* bits = y < bounds_.bottom ? row(y) + first_word : nullptr;
    if (above != nullptr && bits != nullptr && std::memcmp(above, bits, span) == 0)
      continue;
    if (above != nullptr) {
      writer.begin_band(band_top, y);
      bool in_run = false;
      std::int64_t run_start = 0;
      for (std::size_t w = 0; w <= last_word - first_word; ++w) {
        const std::uint64_t word = above[w];
        const std::int64_t base = area_.left + static_cast<std::int64_t>(first_word + w) * 64;
        // Each change of state within the word, from the lowest bit up.
        std::uint64_t ahead = word;
        if (in_run)
          ahead = ~word;
        while (ahead != 0) {
          const int at = std::countr_zero(ahead);
          if (in_run) {
            writer.add_run(static_cast<std::int32_t>(run_start),
                           static_cast<std::int32_t>(base + at));
          } else {
            run_start = base + at;
          }
          in_run = !in_run;
          const std::uint64_t from_here = ~std::uint64_t{0} << at;
          ahead = (in_run ? ~word : word) & from_here;
        }
      }
      if (in_run) {
        writer.add_run(
            static_cast<std::int32_t>(run_start),
            static_cast<std::int32_t>(area_.left + static_cast<std::int64_t>(last_word + 1) * 64));
      }
      writer.end_band();
    }
    above = bits;
    band_top = y;
  }
  return shape;
}

}  // namespace region
