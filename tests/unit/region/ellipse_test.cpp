#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "region/region.h"

namespace {

using region::Rect;
using region::Region;

struct EllipseCase {
  const char* name;
  Rect box;
  std::vector<Rect> expected;
};

TEST(RegionEllipse, WalksTheMidpointRowsOfTheShrunkenBlock) {
  const EllipseCase cases[] = {
      {"box_46_to_54",
       {46, 46, 54, 54},
       {{48, 46, 51, 47}, {47, 47, 52, 48}, {46, 48, 53, 51}, {47, 51, 52, 52}, {48, 52, 51, 53}}},
      {"box_0_to_10",
       {0, 0, 10, 10},
       {{3, 0, 6, 1}, {1, 1, 8, 3}, {0, 3, 9, 6}, {1, 6, 8, 8}, {3, 8, 6, 9}}},
      {"box_0_to_10_swapped",
       {10, 10, 0, 0},
       {{3, 0, 6, 1}, {1, 1, 8, 3}, {0, 3, 9, 6}, {1, 6, 8, 8}, {3, 8, 6, 9}}},
      // An even size puts the centre on a half pixel.
      {"box_0_to_5", {0, 0, 5, 5}, {{1, 0, 3, 1}, {0, 1, 4, 3}, {1, 3, 3, 4}}},
      {"box_0_to_3", {0, 0, 3, 3}, {{0, 0, 2, 2}}},
      {"wider_than_tall", {0, 0, 6, 4}, {{1, 0, 4, 1}, {0, 1, 5, 2}, {1, 2, 4, 3}}},
      {"box_0_to_2", {0, 0, 2, 2}, {{0, 0, 1, 1}}},
      {"box_0_to_1", {0, 0, 1, 1}, {}},
      {"flat", {0, 5, 9, 5}, {}},
  };
  for (const EllipseCase& c : cases) {
    const Rect& b = c.box;
    EXPECT_EQ(Region::ellipse(b.left, b.top, b.right, b.bottom).rects(), c.expected) << c.name;
  }
}

struct DiscCase {
  int width;
  int radius;
};

// The hub disc of each window size: CreateEllipticRgn(C - r, C - r, C + r, C + r) with C the
// half width. Its pixels fill [C - r, C + r - 1) on both axes, a circle of radius r - 1 about
// pixel C - 1, so at width 213 (C 106, r 9) it covers rows and columns 97 to 113.
TEST(RegionEllipse, HubDiscSitsOnePixelAboveAndLeftOfTheCentre) {
  const DiscCase cases[] = {{100, 4}, {137, 5}, {174, 7}, {213, 9}, {250, 10}};
  for (const DiscCase& c : cases) {
    const int centre = c.width / 2;
    const int r = c.radius;
    const Region disc = Region::ellipse(centre - r, centre - r, centre + r, centre + r);
    EXPECT_EQ(disc.bounds(), (Rect{centre - r, centre - r, centre + r - 1, centre + r - 1}))
        << c.width;
    const int pivot = centre - 1;
    for (int y = pivot - r; y <= pivot + r; ++y) {
      for (int x = pivot - r; x <= pivot + r; ++x) {
        const bool inside = disc.contains(x, y);
        ASSERT_EQ(inside, disc.contains(2 * pivot - x, y)) << c.width << ": " << x << "," << y;
        ASSERT_EQ(inside, disc.contains(x, 2 * pivot - y)) << c.width << ": " << x << "," << y;
        ASSERT_EQ(inside, disc.contains(y, x)) << c.width << ": " << x << "," << y;
      }
    }
  }
}

TEST(RegionEllipse, RefusesABoxTooWideForExactArithmetic) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_THROW(Region::ellipse(kMin, 0, kMax, 10), std::length_error);
}

}  // namespace
