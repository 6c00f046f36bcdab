#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "region/band_writer.h"
#include "region/region.h"

namespace region {
namespace {

// One non-horizontal edge, stepped down the rows it covers. Its crossing with row y is the
// rational x = x_top + (y - top) * dx / dy; keeping the whole part and the remainder apart
// makes the stepping exact, so ceil(x) never suffers from rounding however long the edge is.
struct Edge {
  std::int64_t top = 0;
  std::int64_t bottom = 0;
  std::int64_t dy = 0;
  std::int64_t step_whole = 0;
  std::int64_t step_remainder = 0;
  std::int64_t whole = 0;
  std::int64_t remainder = 0;
  int direction = 0;

  std::int64_t crossing() const { return whole + (remainder > 0 ? 1 : 0); }

  // Without a branch: whether the remainder carries follows the slope's digits, which no
  // predictor learns.
  void step() {
    remainder += step_remainder;
    const std::int64_t carry = remainder >= dy ? 1 : 0;
    whole += step_whole + carry;
    remainder -= dy & -carry;
  }
};

Edge make_edge(Point from, Point to) {
  Edge edge;
  edge.direction = from.y < to.y ? 1 : -1;
  if (from.y > to.y) {
    std::swap(from, to);
  }
  edge.top = from.y;
  edge.bottom = to.y;
  edge.whole = from.x;
  edge.dy = edge.bottom - edge.top;
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  // Floor division: the remainder has to stay non-negative for the ceiling above to hold.
  edge.step_whole = dx / edge.dy;
  edge.step_remainder = dx % edge.dy;
  if (edge.step_remainder < 0) {
    --edge.step_whole;
    edge.step_remainder += edge.dy;
  }
  return edge;
}

// Active edges stay nearly in crossing order from row to row, so insertion sort is linear
// except where edges actually cross.
void sort_by_crossing(std::span<Edge> active) {
  for (std::size_t i = 1; i < active.size(); ++i) {
    if (active[i - 1].crossing() <= active[i].crossing()) {
      continue;
    }
    const Edge moving = active[i];
    const std::int64_t moving_crossing = moving.crossing();
    std::size_t j = i;
    do {
      active[j] = active[j - 1];
      --j;
    } while (j > 0 && active[j - 1].crossing() > moving_crossing);
    active[j] = moving;
  }
}

// A pixel x of the row is inside when the crossings at or left of the sample point x give a
// non-zero winding (or an odd count). Crossings are compared by their ceiling only: that
// decides on which side of every integer sample they lie, which is all the rule looks at.
void write_row_runs(std::span<const Edge> active, FillMode mode, detail::BandWriter& writer) {
  int winding = 0;
  std::int64_t run_start = 0;
  for (const Edge& edge : active) {
    const bool was_inside = winding != 0;
    winding = mode == FillMode::kWinding ? winding + edge.direction : winding ^ 1;
    const bool is_inside = winding != 0;
    if (was_inside == is_inside) {
      continue;
    }
    const std::int64_t crossing = edge.crossing();
    if (is_inside) {
      run_start = crossing;
    } else if (crossing > run_start) {
      writer.add_run(static_cast<std::int32_t>(run_start), static_cast<std::int32_t>(crossing));
    }
  }
}

// Rows y_from up to y_to, all crossed by the same two edges. A closed outline crosses every row
// an even number of times with directions summing to zero, so two crossings bound one filled
// span under either fill rule. This is the loop that nearly all rows of a convex outline run.
void write_two_edge_rows(std::int64_t y_from, std::int64_t y_to, Edge& first, Edge& second,
                         detail::BandWriter& writer) {
  Edge a = first;
  Edge b = second;
  for (std::int64_t y = y_from; y < y_to; ++y) {
    const std::int64_t left = std::min(a.crossing(), b.crossing());
    const std::int64_t right = std::max(a.crossing(), b.crossing());
    if (left < right) {
      writer.add_single_run_band(static_cast<std::int32_t>(y), static_cast<std::int32_t>(y + 1),
                                 static_cast<std::int32_t>(left), static_cast<std::int32_t>(right));
    }
    a.step();
    b.step();
  }
  first = a;
  second = b;
}

void write_rows(std::int64_t y_from, std::int64_t y_to, std::span<Edge> active, FillMode mode,
                detail::BandWriter& writer) {
  for (std::int64_t y = y_from; y < y_to; ++y) {
    sort_by_crossing(active);
    writer.begin_band(static_cast<std::int32_t>(y), static_cast<std::int32_t>(y + 1));
    write_row_runs(active, mode, writer);
    writer.end_band();
    for (Edge& edge : active) {
      edge.step();
    }
  }
}

// Most rows of a shape hold a single run; shapes taller than a screen are left to the
// vector's own growth rather than reserved for in full.
std::size_t estimated_rect_count(std::span<const Edge> edges) {
  constexpr std::int64_t kScreenRows = 4096;
  if (edges.empty()) {
    return 0;
  }
  std::int64_t bottom = edges.front().bottom;
  for (const Edge& edge : edges) {
    bottom = std::max(bottom, edge.bottom);
  }
  return static_cast<std::size_t>(std::min(bottom - edges.front().top, kScreenRows));
}

// Edges ordered by their top row. Outlines of a few corners arrive nearly in order, where an
// insertion sort does least; long ones take the general sort.
void sort_by_top(std::span<Edge> edges) {
  constexpr std::size_t kFew = 16;
  const auto by_top = [](const Edge& a, const Edge& b) { return a.top < b.top; };
  if (edges.size() > kFew) {
    std::sort(edges.begin(), edges.end(), by_top);
    return;
  }
  for (std::size_t i = 1; i < edges.size(); ++i) {
    const Edge moving = edges[i];
    std::size_t j = i;
    for (; j > 0 && by_top(moving, edges[j - 1]); --j) {
      edges[j] = edges[j - 1];
    }
    edges[j] = moving;
  }
}

}  // namespace

// The clock builds the same outlines second after second: its hour marks always, its hands
// between their moves, and the second hand at each of its sixty places once a minute. Recent
// results are kept and handed out again, enough of them for the marks, every place of the
// second hand and the other two hands; one that goes unasked while the keeper comes round is
// the one replaced, as in a clock-hand page cache.
Region Region::polygon(std::span<const Point> points, FillMode mode) {
  if (points.size() < 3) {
    return {};
  }
  struct Recent {
    std::vector<Point> points;
    FillMode mode = FillMode::kWinding;
    Region shape;
    bool asked = false;
  };
  constexpr std::size_t kEpt = 96;
  thread_local std::array<Recent, kEpt> recent;
  // Apart from the entries, so a look-up runs through one short array.
  thread_local std::array<std::uint64_t, kEpt> fingerprints{};
  thread_local std::size_t hand = 0;
  std::uint64_t fingerprint = 0x9E3779B97F4A7C15u * (static_cast<std::uint64_t>(mode) + 1);
  for (const Point& point : points) {
    fingerprint = (fingerprint ^ static_cast<std::uint32_t>(point.x)) * 0x100000001B3u;
    fingerprint = (fingerprint ^ static_cast<std::uint32_t>(point.y)) * 0x100000001B3u;
  }
  const auto same = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
  for (std::size_t i = 0; i < kEpt; ++i) {
    if (fingerprints[i] != fingerprint) {
      continue;
    }
    Recent& entry = recent[i];
    if (entry.mode == mode && std::ranges::equal(entry.points, points, same)) {
      entry.asked = true;
      return entry.shape;
    }
  }
  while (recent[hand].asked) {
    recent[hand].asked = false;
    hand = (hand + 1) % kEpt;
  }
  Recent& slot = recent[hand];
  fingerprints[hand] = fingerprint;
  hand = (hand + 1) % kEpt;
  slot.points.assign(points.begin(), points.end());
  slot.mode = mode;
  slot.shape = scanned_polygon(points, mode);
  return slot.shape;
}

Region Region::scanned_polygon(std::span<const Point> points, FillMode mode) {
  // The clock builds a dozen outlines a second; one buffer serves them all.
  thread_local std::vector<Edge> edges;
  edges.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point from = points[i];
    const Point to = points[i + 1 == points.size() ? 0 : i + 1];
    if (from.y != to.y) {
      edges.push_back(make_edge(from, to));
    }
  }
  sort_by_top(edges);

  Region shape;
  detail::BandWriter writer(shape.rects_, estimated_rect_count(edges));
  // The edges sorted by top become active in list order, so the active ones are always the
  // range just before the first edge still to come; finished ones are moved out at its front.
  auto active_begin = edges.begin();
  auto next_edge = edges.begin();
  std::int64_t y = 0;
  // The active edges change only at vertex rows; between two of them the rows run unchecked.
  for (;;) {
    active_begin =
        std::partition(active_begin, next_edge, [y](const Edge& edge) { return edge.bottom == y; });
    if (active_begin == next_edge) {
      if (next_edge == edges.end()) {
        break;
      }
      y = next_edge->top;
    }
    while (next_edge != edges.end() && next_edge->top == y) {
      ++next_edge;
    }
    const std::span<Edge> active(active_begin, next_edge);
    std::int64_t next_vertex_row =
        next_edge != edges.end() ? next_edge->top : std::numeric_limits<std::int64_t>::max();
    for (const Edge& edge : active) {
      next_vertex_row = std::min(next_vertex_row, edge.bottom);
    }
    if (active.size() == 2) {
      write_two_edge_rows(y, next_vertex_row, active[0], active[1], writer);
    } else {
      write_rows(y, next_vertex_row, active, mode, writer);
    }
    y = next_vertex_row;
  }
  return shape;
}

}  // namespace region
