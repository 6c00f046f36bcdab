/*
 * Checks how Region::polygon samples pixels. A pixel is in when its integer point lies inside.
 * Each edge covers a half-open row range, and crossings round up, so a span from xa to xb covers
 * ceil(xa) up to ceil(xb) - 1. Every shape case must give the same rectangles under both fill
 * modes. A second group probes single points where the winding and alternate rules differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "region/region.h"

namespace {

using region::FillMode;
using region::Point;
using region::Rect;
using region::Region;

struct PolygonCase {
  const char* name;
  std::vector<Point> points;
  std::vector<Rect> expected;
};

TEST(RegionPolygon, SamplesIntegerPointsAndRoundsCrossingsUp) {
  constexpr int kMinX = std::numeric_limits<std::int32_t>::min();
  constexpr int kMaxX = std::numeric_limits<std::int32_t>::max();
  // half_crossings worked: in row 1 the edge from (0,0) to (5,2) crosses at 2.5, so the span [0,
  // 2.5) covers pixels 0 to 2. In row 2 only the edge leaving (5,2) counts, giving [0, 5). In
  // extreme_x row 2, the crossing lies halfway between the 32-bit minimum and maximum, at -0.5.
  const PolygonCase cases[] = {
      {"square_is_its_rectangle", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0, 10, 10}}},
      {"square_backwards", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{0, 0, 10, 10}}},
      // Row 0 meets the top vertex only and row 10 is the bottom vertex's: both stay empty.
      {"diamond_vertex_rows_empty",
       {{5, 0}, {10, 5}, {5, 10}, {0, 5}},
       {{4, 1, 6, 2},
        {3, 2, 7, 3},
        {2, 3, 8, 4},
        {1, 4, 9, 5},
        {0, 5, 10, 6},
        {1, 6, 9, 7},
        {2, 7, 8, 8},
        {3, 8, 7, 9},
        {4, 9, 6, 10}}},
      // Crossings at 2.5 cover pixels up to 2 only.
      {"half_crossings", {{0, 0}, {5, 2}, {0, 4}}, {{0, 1, 3, 2}, {0, 2, 5, 3}, {0, 3, 3, 4}}},
      {"negative_half_crossings",
       {{0, 0}, {-5, 2}, {0, 4}},
       {{-2, 1, 0, 2}, {-5, 2, 0, 3}, {-2, 3, 0, 4}}},
      // Crossings far apart need 64-bit products; the one at -0.5 rounds up to 0.
      {"extreme_x", {{kMinX, 0}, {kMaxX, 1}, {kMinX, 3}}, {{kMinX, 1, kMaxX, 2}, {kMinX, 2, 0, 3}}},
      {"flat", {{0, 3}, {5, 3}, {9, 3}}, {}},
      {"two_points", {{0, 0}, {5, 5}}, {}},
      {"no_points", {}, {}},
  };
  for (const PolygonCase& c : cases) {
    // Each of these outlines winds once around its inside, so the two modes must agree.
    for (const FillMode mode : {FillMode::kWinding, FillMode::kAlternate}) {
      EXPECT_EQ(Region::polygon(c.points, mode).rects(), c.expected) << c.name;
    }
  }
}

struct FillModeCase {
  const char* name;
  std::vector<Point> points;
  Point probe;
  bool inside_winding;
  bool inside_alternate;
};

// The pentagram's centre and the twice-traced square are wound twice. Winding fills them because
// the count is non-zero, while alternate leaves them open because the crossings are even.
TEST(RegionPolygon, WindingFillsWhatAlternateLeavesOpen) {
  const FillModeCase cases[] = {
      {"pentagram_centre", {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}, {50, 50}, true, false},
      {"pentagram_tip", {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}, {50, 10}, true, true},
      {"square_wound_twice",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
       {5, 5},
       true,
       false},
      // The lobes turn opposite ways, yet each is wound once, so both rules fill it.
      {"bow_tie_lobe", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {2, 5}, true, true},
  };
  for (const FillModeCase& c : cases) {
    EXPECT_EQ(Region::polygon(c.points, FillMode::kWinding).contains(c.probe.x, c.probe.y),
              c.inside_winding)
        << c.name;
    EXPECT_EQ(Region::polygon(c.points, FillMode::kAlternate).contains(c.probe.x, c.probe.y),
              c.inside_alternate)
        << c.name;
  }
}

}  // namespace
