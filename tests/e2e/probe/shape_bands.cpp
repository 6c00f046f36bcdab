/*
 * Turns any list of rectangles into a single banded form. The y edges of the non-empty rectangles
 * cut the plane into stretches, and each stretch takes the merged x runs of its top row.
 * Neighbouring stretches with equal runs are joined into one band. Bands come out ordered by top,
 * then by left.
 */
#include "shape_bands.h"

#include <algorithm>
#include <set>
#include <utility>

namespace probe {

namespace {

using Runs = std::vector<std::pair<int, int>>;

// Overlapping or touching spans merge: [0,5) and [5,8) give [0,8). Rectangles of zero width are
// skipped.
Runs runs_of_row(const std::vector<Rect>& rects, int y) {
  Runs spans;
  for (const Rect& r : rects) {
    if (r.top <= y && y < r.bottom && r.left < r.right)
      spans.emplace_back(r.left, r.right);
  }
  std::sort(spans.begin(), spans.end());
  Runs merged;
  for (const auto& span : spans) {
    if (!merged.empty() && span.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

}  // namespace

std::vector<Rect> canonical_bands(const std::vector<Rect>& rects) {
  // Rows only change where some rectangle starts or ends, so each stretch between two such
  // edges shares one set of runs.
  std::set<int> edges;
  for (const Rect& r : rects) {
    if (r.left < r.right && r.top < r.bottom) {
      edges.insert(r.top);
      edges.insert(r.bottom);
    }
  }
  std::vector<Rect> bands;
  Runs band_runs;
  int band_top = 0;
  int band_bottom = 0;
  auto flush = [&] {
    for (const auto& [left, right] : band_runs)
      bands.push_back({left, band_top, right, band_bottom});
  };
  for (auto it = edges.begin(); it != edges.end() && std::next(it) != edges.end(); ++it) {
    const int top = *it;
    const int bottom = *std::next(it);
    Runs runs = runs_of_row(rects, top);
    // A stretch with no runs, such as a gap between rectangles, becomes a band of its own and
    // flushes nothing. The bands above and below a gap are therefore never joined.
    if (!band_runs.empty() && runs == band_runs && band_bottom == top) {
      band_bottom = bottom;
      continue;
    }
    flush();
    band_runs = std::move(runs);
    band_top = top;
    band_bottom = bottom;
  }
  flush();
  return bands;
}

}  // namespace probe
