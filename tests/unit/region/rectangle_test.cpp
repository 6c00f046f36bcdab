/*
 * Checks how Region::rectangle turns two corner points into a region, and how contains, bounds and
 * empty read that region back. Each table-driven test runs its cases in a loop and tags a failure
 * with the case name or the probe's coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "region/region.h"

namespace {

using region::Rect;
using region::Region;

struct RectangleCase {
  const char* name;
  Rect corners;
  std::vector<Rect> expected;
};

TEST(RegionRectangle, NormalisesCornersAndDropsEmptyBoxes) {
  // Corners may come in either order on each axis. A box with zero width or zero height yields no
  // rectangles at all: {4,0,4,10}, for example, spans x from 4 to 4.
  const RectangleCase cases[] = {
      {"ordered", {0, 0, 10, 10}, {{0, 0, 10, 10}}},
      {"swapped_x", {10, 0, 0, 10}, {{0, 0, 10, 10}}},
      {"swapped_both", {10, 20, -5, 3}, {{-5, 3, 10, 20}}},
      {"zero_width", {4, 0, 4, 10}, {}},
      {"zero_height", {0, 7, 10, 7}, {}},
  };
  for (const RectangleCase& c : cases) {
    const Rect& r = c.corners;
    EXPECT_EQ(Region::rectangle(r.left, r.top, r.right, r.bottom).rects(), c.expected) << c.name;
  }
}

TEST(RegionRectangle, HoldsTopLeftEdgesButNotBottomRightEdges) {
  const Region box = Region::rectangle(2, 3, 6, 8);
  struct Probe {
    int x, y;
    bool inside;
  };
  // Rectangles are half-open. The box 2..6 by 3..8 covers x 2 to 5 and y 3 to 7, so (6,3) and
  // (2,8) fall outside it.
  const Probe probes[] = {{2, 3, true},  {5, 7, true},  {6, 3, false},
                          {2, 8, false}, {1, 3, false}, {2, 2, false}};
  for (const Probe& p : probes) {
    EXPECT_EQ(box.contains(p.x, p.y), p.inside) << p.x << "," << p.y;
  }
}

TEST(RegionRectangle, ContainsFindsEveryBandAndRunOfAShapedRegion) {
  // Three bands, the middle one with two runs and a gap between them.
  const Region shape = Region::rectangle(0, 0, 4, 2)
                           .united(Region::rectangle(0, 2, 2, 5))
                           .united(Region::rectangle(6, 2, 9, 5))
                           .united(Region::rectangle(3, 5, 9, 6));
  struct Probe {
    int x, y;
    bool inside;
  };
  // The probes hit each band. (3,3) lies in the middle band's gap between x 2 and x 6, and (2,5)
  // lies just left of the bottom band, which starts at x 3.
  const Probe probes[] = {{3, 1, true}, {4, 1, false}, {1, 4, true},  {3, 3, false},
                          {6, 2, true}, {8, 4, true},  {9, 4, false}, {2, 5, false},
                          {3, 5, true}, {8, 5, true},  {0, 6, false}, {0, -1, false}};
  for (const Probe& p : probes) {
    EXPECT_EQ(shape.contains(p.x, p.y), p.inside) << p.x << "," << p.y;
  }
  // The bounds take right 9 from the two lower pieces and bottom 6 from the last one.
  EXPECT_EQ(shape.bounds(), (Rect{0, 0, 9, 6}));
}

TEST(RegionRectangle, EmptyRegionHasZeroBoundsAndNoPixels) {
  const Region nothing;
  EXPECT_TRUE(nothing.empty());
  EXPECT_EQ(nothing.bounds(), Rect{});
  EXPECT_FALSE(nothing.contains(0, 0));
  // An empty rectangle compares equal to a default-constructed region.
  EXPECT_EQ(nothing, Region::rectangle(3, 3, 3, 9));
}

}  // namespace
