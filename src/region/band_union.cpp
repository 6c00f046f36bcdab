#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "region/band_writer.h"
#include "region/region.h"

namespace region {
namespace {

// Walks a canonical rectangle list one band at a time.
class BandCursor {
 public:
  explicit BandCursor(const std::vector<Rect>& rects)
      : begin_(rects.data()), end_(rects.data() + rects.size()) {
    find_band_end();
  }

  bool done() const { return begin_ == end_; }
  const Rect* begin() const { return begin_; }
  const Rect* end() const { return band_end_; }
  std::int32_t top() const { return begin_->top; }
  std::int32_t bottom() const { return begin_->bottom; }
  bool covers(std::int32_t y) const { return !done() && top() <= y; }
  std::int32_t top_or_never() const {
    return done() ? std::numeric_limits<std::int32_t>::max() : top();
  }

  void next_band() { move_to(band_end_); }

  // Leaves every band that ends at or above row y behind in one step: bands never overlap
  // and come in order, so their bottoms rise along the list.
  const Rect* skip_bands_ending_by(std::int32_t y) {
    const Rect* const from = begin_;
    move_to(std::partition_point(begin_, end_, [y](const Rect& rect) { return rect.bottom <= y; }));
    return from;
  }

 private:
  void move_to(const Rect* band) {
    begin_ = band;
    find_band_end();
  }

  void find_band_end() {
    band_end_ = begin_;
    while (band_end_ != end_ && band_end_->top == begin_->top) {
      ++band_end_;
    }
  }

  const Rect* begin_;
  const Rect* end_;
  const Rect* band_end_ = nullptr;
};

struct Runs {
  const Rect* first = nullptr;
  const Rect* last = nullptr;
};

// Both run lists interleaved by left edge; one of them may be empty.
void write_band(std::int32_t top, std::int32_t bottom, Runs a, Runs b, detail::BandWriter& writer) {
  writer.begin_band(top, bottom);
  while (a.first != a.last || b.first != b.last) {
    const bool a_next = b.first == b.last || (a.first != a.last && a.first->left <= b.first->left);
    const Rect*& next = a_next ? a.first : b.first;
    writer.add_run(next->left, next->right);
    ++next;
  }
  writer.end_band();
}

}  // namespace

// One sweep down both band lists. Where both sides have bands, the rows are cut wherever a
// band of either side begins or ends and each piece takes the runs of both. Where only one
// side has bands, they are copied across whole, which keeps a small piece merged into a large
// accumulator cheap. Both lists are non-empty and neither is `out`.
void Region::unite_into(const std::vector<Rect>& a_rects, const std::vector<Rect>& b_rects,
                        std::vector<Rect>& out) {
  detail::BandWriter writer(out, a_rects.size() + b_rects.size());
  BandCursor a(a_rects);
  BandCursor b(b_rects);
  std::int32_t y = std::min(a.top(), b.top());
  while (!a.done() || !b.done()) {
    const bool in_a = a.covers(y);
    const bool in_b = b.covers(y);
    if (in_a && in_b) {
      const std::int32_t next_y = std::min(a.bottom(), b.bottom());
      write_band(y, next_y, {a.begin(), a.end()}, {b.begin(), b.end()}, writer);
      y = next_y;
      if (a.bottom() == y) {
        a.next_band();
      }
      if (b.bottom() == y) {
        b.next_band();
      }
    } else if (in_a || in_b) {
      BandCursor& only = in_a ? a : b;
      const std::int32_t other_top = (in_a ? b : a).top_or_never();
      // The band under way may have been cut at y already, so it goes across on its own.
      const std::int32_t next_y = std::min(only.bottom(), other_top);
      write_band(y, next_y, {only.begin(), only.end()}, {}, writer);
      y = next_y;
      if (only.bottom() == y) {
        only.next_band();
        const Rect* const first = only.skip_bands_ending_by(other_top);
        writer.append_bands(first, only.begin());
        if (first != only.begin()) {
          y = (only.begin() - 1)->bottom;
        }
      }
    } else {
      y = std::min(a.top_or_never(), b.top_or_never());
    }
  }
}

Region Region::united(const Region& other) const {
  if (other.empty()) {
    return *this;
  }
  if (empty()) {
    return other;
  }
  Region result;
  unite_into(rects_, other.rects_, result.rects_);
  return result;
}

void Region::unite(const Region& other) {
  if (other.empty() || this == &other) {
    return;
  }
  if (empty()) {
    rects_ = other.rects_;
    return;
  }
  thread_local std::vector<Rect> spare;
  unite_into(rects_, other.rects_, spare);
  rects_.swap(spare);
}

}  // namespace region
