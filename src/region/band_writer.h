#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "region/region.h"

namespace region::detail {

// Builds a rectangle list band by band, from top to bottom, and keeps it canonical while it
// grows, so no builder needs a normalising pass afterwards: runs that touch or overlap are
// joined as they arrive, and a band that repeats the runs of the band directly above it is
// absorbed into that band. It writes into a list the caller owns, so a buffer can serve build
// after build without going back to the allocator.
class BandWriter {
 public:
  BandWriter(std::vector<Rect>& out, std::size_t expected_rects) : rects_(out) {
    rects_.clear();
    rects_.reserve(expected_rects);
  }

  void begin_band(std::int32_t top, std::int32_t bottom) {
    top_ = top;
    bottom_ = bottom;
    band_start_ = rects_.size();
  }

  // Runs must arrive ordered by their left edge.
  void add_run(std::int32_t left, std::int32_t right) {
    if (rects_.size() > band_start_ && left <= rects_.back().right) {
      rects_.back().right = std::max(rects_.back().right, right);
      return;
    }
    rects_.push_back({left, top_, right, bottom_});
  }

  void end_band() {
    const std::size_t run_count = rects_.size() - band_start_;
    if (run_count == 0) {
      return;
    }
    if (repeats_previous_band(run_count)) {
      for (std::size_t i = previous_band_; i < band_start_; ++i) {
        rects_[i].bottom = bottom_;
      }
      rects_.resize(band_start_);
      return;
    }
    previous_band_ = band_start_;
    has_previous_band_ = true;
  }

  // The same as a band holding the one run, in the few steps the common case deserves: most
  // rows of a convex outline or an ellipse have a single span.
  void add_single_run_band(std::int32_t top, std::int32_t bottom, std::int32_t left,
                           std::int32_t right) {
    if (has_previous_band_ && previous_band_ + 1 == rects_.size()) {
      Rect& above = rects_.back();
      if (above.bottom == top && above.left == left && above.right == right) {
        above.bottom = bottom;
        return;
      }
    }
    previous_band_ = rects_.size();
    has_previous_band_ = true;
    rects_.push_back({left, top, right, bottom});
  }

  // Copies whole bands of another canonical list. Only the first of them can repeat the band
  // written last; the rest are canonical among themselves and go across in one block.
  void append_bands(const Rect* first, const Rect* last) {
    if (first == last) {
      return;
    }
    const Rect* second_band = first;
    while (second_band != last && second_band->top == first->top) {
      ++second_band;
    }
    begin_band(first->top, first->bottom);
    for (const Rect* run = first; run != second_band; ++run) {
      add_run(run->left, run->right);
    }
    end_band();
    if (second_band == last) {
      return;
    }
    const Rect* last_band = last - 1;
    while (last_band != second_band && (last_band - 1)->top == last_band->top) {
      --last_band;
    }
    previous_band_ = rects_.size() + static_cast<std::size_t>(last_band - second_band);
    has_previous_band_ = true;
    rects_.insert(rects_.end(), second_band, last);
  }

 private:
  bool repeats_previous_band(std::size_t run_count) const {
    if (!has_previous_band_ || band_start_ - previous_band_ != run_count ||
        rects_[previous_band_].bottom != top_) {
      return false;
    }
    for (std::size_t i = 0; i < run_count; ++i) {
      const Rect& above = rects_[previous_band_ + i];
      const Rect& here = rects_[band_start_ + i];
      if (above.left != here.left || above.right != here.right) {
        return false;
      }
    }
    return true;
  }

  std::vector<Rect>& rects_;
  std::int32_t top_ = 0;
  std::int32_t bottom_ = 0;
  std::size_t band_start_ = 0;
  std::size_t previous_band_ = 0;
  bool has_previous_band_ = false;
};

}  // namespace region::detail
