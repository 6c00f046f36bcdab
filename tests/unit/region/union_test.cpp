/*
 * Checks Region union: the rectangle list it yields keeps one canonical banded form, the result
 * does not depend on operand order, uniting again with a part changes nothing, and unite
 * accumulates in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "region/region.h"

namespace {

using region::Rect;
using region::Region;

// Unites each listed rectangle in turn into an initially empty region, so an empty list gives the
// empty region.
Region from_rects(const std::vector<Rect>& pieces) {
  Region result;
  for (const Rect& r : pieces) {
    result.unite(Region::rectangle(r.left, r.top, r.right, r.bottom));
  }
  return result;
}

struct UnionCase {
  const char* name;
  std::vector<Rect> a;
  std::vector<Rect> b;
  std::vector<Rect> expected;
};

TEST(RegionUnion, KeepsTheCanonicalBandForm) {
  // Expected lists run band by band from top to bottom and then by left edge. Adjacent bands with
  // equal runs merge: {0,0,5,3} and {0,3,5,8} become {0,0,5,8}, while a one-row gap keeps them
  // apart.
  const UnionCase cases[] = {
      {"rows_stacked_with_equal_runs_merge", {{0, 0, 5, 3}}, {{0, 3, 5, 8}}, {{0, 0, 5, 8}}},
      {"rows_with_a_gap_stay_apart", {{0, 0, 5, 3}}, {{0, 4, 5, 8}}, {{0, 0, 5, 3}, {0, 4, 5, 8}}},
      {"touching_runs_join", {{0, 0, 5, 5}}, {{5, 0, 9, 5}}, {{0, 0, 9, 5}}},
      {"overlapping_runs_join", {{0, 0, 6, 5}}, {{3, 0, 9, 5}}, {{0, 0, 9, 5}}},
      {"separate_runs_share_a_band", {{4, 0, 6, 2}}, {{0, 0, 2, 2}}, {{0, 0, 2, 2}, {4, 0, 6, 2}}},
      {"overlap_splits_into_three_bands",
       {{0, 0, 10, 10}},
       {{5, 5, 15, 15}},
       {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
      {"swallowed_piece_leaves_one_rect", {{0, 0, 10, 10}}, {{2, 3, 8, 6}}, {{0, 0, 10, 10}}},
      {"l_shape", {{0, 0, 10, 5}}, {{0, 5, 5, 10}}, {{0, 0, 10, 5}, {0, 5, 5, 10}}},
      {"gap_in_a_band_filled",
       {{0, 0, 3, 4}, {6, 0, 9, 4}},
       {{3, 1, 6, 3}},
       {{0, 0, 3, 1}, {6, 0, 9, 1}, {0, 1, 9, 3}, {0, 3, 3, 4}, {6, 3, 9, 4}}},
      {"bands_interleave",
       {{0, 0, 2, 1}, {0, 2, 2, 3}},
       {{0, 1, 2, 2}, {0, 3, 2, 4}},
       {{0, 0, 2, 4}}},
      {"with_empty", {{1, 1, 4, 4}}, {}, {{1, 1, 4, 4}}},
  };
  for (const UnionCase& c : cases) {
    const Region a = from_rects(c.a);
    const Region b = from_rects(c.b);
    EXPECT_EQ(a.united(b).rects(), c.expected) << c.name;
    EXPECT_EQ(b.united(a).rects(), c.expected) << c.name;
    // Uniting the result with one of its operands again must leave it unchanged.
    EXPECT_EQ(a.united(b).united(a), a.united(b)) << c.name;
  }
}

TEST(RegionUnion, UniteAccumulatesInPlace) {
  Region accumulator = Region::rectangle(0, 0, 4, 4);
  accumulator.unite(Region::rectangle(4, 0, 8, 4));
  // The ellipse in the box 0..10 widens the middle band to x 9 and adds narrower bands below the
  // squares, giving four bands.
  accumulator.unite(Region::ellipse(0, 0, 10, 10));
  EXPECT_EQ(accumulator.rects(),
            (std::vector<Rect>{{0, 0, 8, 3}, {0, 3, 9, 6}, {1, 6, 8, 8}, {3, 8, 6, 9}}));
}

}  // namespace
