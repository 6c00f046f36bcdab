/*
 * Cross-checks Region's polygon filling and union against a pixel-by-pixel reference. Random
 * polygons are sampled point by point with polygon_covers, rects_from_pixels turns the covered
 * pixels into rectangles, and Region's own rectangles must match them exactly. The fixture draws
 * polygons from a fixed-seed generator, so every run sees the same shapes. The parameter sets the
 * coordinate range, the vertex count and the number of cases. Union is checked both through
 * Region::united and through accumulation in PixelRows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "pixel_reference.h"
#include "region/pixel_rows.h"
#include "region/region.h"

namespace {

using region::FillMode;
using region::Point;
using region::Rect;
using region::Region;
using region_test::polygon_covers;
using region_test::rects_from_pixels;

// One family of random polygons. Its name labels the instantiation and, through PrintTo, the
// failure output.
struct RandomPolygons {
  const char* name;
  int extent;  // coordinates lie in [-extent, extent]
  int max_points;
  int cases;

  friend void PrintTo(const RandomPolygons& shapes, std::ostream* out) { *out << shapes.name; }
};

class RegionAgainstPixels : public testing::TestWithParam<RandomPolygons> {
 protected:
  // Draws between 3 and max_points vertices, each coordinate uniform in [-extent, extent]. Points
  // may repeat or lie on one line, so degenerate polygons are part of the test.
  std::vector<Point> random_polygon() {
    const RandomPolygons& p = GetParam();
    std::uniform_int_distribution<int> count(3, p.max_points);
    std::uniform_int_distribution<int> coordinate(-p.extent, p.extent);
    std::vector<Point> points(count(random_));
    for (Point& point : points) {
      point = {coordinate(random_), coordinate(random_)};
    }
    return points;
  }

  // The sampling box reaches one past extent on every side, leaving a margin around any vertex:
  // extent 12 gives {-13,-13,13,13}.
  Rect box() const {
    const int e = GetParam().extent + 1;
    return {-e, -e, e, e};
  }

  // A fixed seed keeps the cases reproducible, and gtest makes a fresh fixture for each test, so
  // every test starts from the same sequence.
  std::mt19937 random_{20240615};
};

TEST_P(RegionAgainstPixels, PolygonMatchesPointSampling) {
  for (int i = 0; i < GetParam().cases; ++i) {
    const std::vector<Point> points = random_polygon();
    for (const FillMode mode : {FillMode::kWinding, FillMode::kAlternate}) {
      // The reference rectangles come from testing each pixel of box() on its own, once per fill
      // mode.
      const auto expected = rects_from_pixels(
          box(), [&](int x, int y) { return polygon_covers(points, mode, x, y); });
      ASSERT_EQ(Region::polygon(points, mode).rects(), expected)
          << "case " << i << (mode == FillMode::kWinding ? " winding" : " alternate");
    }
  }
}

// The same unions collected as bits, pieces in either order, read out as rectangles.
TEST_P(RegionAgainstPixels, UnionCollectedAsBitsMatchesPixelwiseOr) {
  for (int i = 0; i < GetParam().cases; ++i) {
    const std::vector<Point> a = random_polygon();
    const std::vector<Point> b = random_polygon();
    const Region ra = Region::polygon(a, FillMode::kWinding);
    const Region rb = Region::polygon(b, FillMode::kAlternate);
    const auto expected = rects_from_pixels(box(), [&](int x, int y) {
      return polygon_covers(a, FillMode::kWinding, x, y) ||
             polygon_covers(b, FillMode::kAlternate, x, y);
    });
    // One PixelRows is built from each region and united with the other, so both orders are
    // checked. A false result from unite fails the case.
    region::PixelRows forwards(ra);
    ASSERT_TRUE(forwards.unite(rb)) << "case " << i;
    region::PixelRows backwards(rb);
    ASSERT_TRUE(backwards.unite(ra)) << "case " << i;
    ASSERT_EQ(forwards.region().rects(), expected) << "case " << i;
    ASSERT_EQ(backwards.region().rects(), expected) << "case " << i;
    // is_rectangle must hold exactly when the reference yields one rectangle, and empty exactly
    // when it yields none.
    EXPECT_EQ(forwards.is_rectangle(), expected.size() == 1) << "case " << i;
    EXPECT_EQ(forwards.empty(), expected.empty()) << "case " << i;
  }
}

TEST_P(RegionAgainstPixels, UnionMatchesPixelwiseOr) {
  for (int i = 0; i < GetParam().cases; ++i) {
    const std::vector<Point> a = random_polygon();
    const std::vector<Point> b = random_polygon();
    const std::vector<Point> c = random_polygon();
    const Region ra = Region::polygon(a, FillMode::kWinding);
    const Region rb = Region::polygon(b, FillMode::kWinding);
    const Region rc = Region::polygon(c, FillMode::kAlternate);
    const auto expected = rects_from_pixels(box(), [&](int x, int y) {
      return polygon_covers(a, FillMode::kWinding, x, y) ||
             polygon_covers(b, FillMode::kWinding, x, y) ||
             polygon_covers(c, FillMode::kAlternate, x, y);
    });
    const Region left_first = ra.united(rb).united(rc);
    ASSERT_EQ(left_first.rects(), expected) << "case " << i;
    // The union must not depend on grouping or order, and uniting a piece already inside must
    // change nothing.
    ASSERT_EQ(rc.united(ra.united(rb)), left_first) << "case " << i;
    ASSERT_EQ(left_first.united(rb), left_first) << "case " << i;
  }
}

// The two small families use many cases to exercise dense overlaps, while long_edges uses wide
// coordinates with fewer cases. The name generator puts each family's name into the test name.
INSTANTIATE_TEST_SUITE_P(Shapes, RegionAgainstPixels,
                         testing::Values(RandomPolygons{"small_quads", 12, 4, 300},
                                         RandomPolygons{"small_stars", 12, 9, 300},
                                         RandomPolygons{"long_edges", 120, 6, 16}),
                         [](const testing::TestParamInfo<RandomPolygons>& info) {
                           return info.param.name;
                         });

}  // namespace
