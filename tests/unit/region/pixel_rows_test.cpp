/*
 * Checks PixelRows, which collects regions as rows of bits, against Region's own union. Each case
 * unites its pieces both ways and needs the same region and the same answer to whether the result
 * is a single rectangle. Pieces reach left, above, right and below the first one, across negative
 * coordinates. A piece too large for bits is refused and leaves what was held unchanged.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "region/pixel_rows.h"
#include "region/region.h"

namespace {

using region::PixelRows;
using region::Rect;
using region::Region;

Region rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return Region::rectangle(left, top, right, bottom);
}

struct Pieces {
  const char* name;
  std::vector<Region> pieces;
  bool rectangle;

  friend void PrintTo(const Pieces& row, std::ostream* out) { *out << row.name; }
};

class PixelRowsTest : public testing::TestWithParam<Pieces> {};

// Pieces collected as bits give what merging their rectangle lists gives, wherever the pieces
// lie from the first one: the area grows to the left, above, to the right and below, across
// word boundaries and negative coordinates.
TEST_P(PixelRowsTest, CollectedPiecesGiveTheUnionOfTheirRectangles) {
  const Pieces& row = GetParam();
  // The first piece seeds both the collector and the merged region, so every case needs at least
  // one piece. EmptyFirst starts from an empty region.
  PixelRows collected(row.pieces.front());
  Region merged = row.pieces.front();
  for (std::size_t i = 1; i < row.pieces.size(); ++i) {
    // The test stops at the first refusal, since comparing regions after a refused piece would not
    // test the union.
    ASSERT_TRUE(collected.unite(row.pieces[i])) << "piece " << i;
    merged.unite(row.pieces[i]);
  }
  EXPECT_EQ(collected.region(), merged);
  EXPECT_EQ(collected.is_rectangle(), row.rectangle);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PixelRowsTest,
    testing::Values(
        Pieces{"OnePiece", {rect(3, 4, 10, 9)}, true},
        Pieces{"TwoHalvesOfARectangle", {rect(0, 0, 70, 10), rect(70, 0, 130, 10)}, true},
        Pieces{"TopAndBottomOfARectangle", {rect(-5, -5, 5, 0), rect(-5, 0, 5, 7)}, true},
        Pieces{"OverlapsCountedTwiceLeaveAHole",
               {rect(0, 0, 10, 10), rect(0, 0, 10, 10), rect(20, 0, 30, 10)},
               false},
        Pieces{"NotchFilled",
               {Region::rectangle(0, 0, 10, 5).united(rect(0, 5, 5, 10)), rect(5, 5, 10, 10)},
               true},
        Pieces{"GrowsLeftAboveRightBelow",
               {rect(0, 0, 4, 4), rect(-300, -3, -290, 2), rect(-2, -350, 3, -340),
                rect(400, 1, 470, 3), rect(1, 330, 70, 331)},
               false},
        Pieces{"RunsAcrossWordsAndBandsThatRepeat",
               {rect(-65, 0, 129, 3), rect(-65, 3, 129, 6), rect(63, 6, 65, 8), rect(0, 8, 1, 9)},
               false},
        Pieces{"EmptyFirst", {Region(), rect(1, 1, 2, 2)}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelRows, APieceTooLargeForBitsIsRefusedAndChangesNothing) {
  PixelRows collected(rect(0, 0, 10, 10));
  // A piece 100000 pixels wide is refused, and the held region stays 10 by 10.
  EXPECT_FALSE(collected.unite(rect(0, 0, 100'000, 10)));
  EXPECT_EQ(collected.region(), rect(0, 0, 10, 10));
  EXPECT_FALSE(PixelRows::suits({0, 0, 100'000, 10}));
  EXPECT_TRUE(PixelRows::suits({0, 0, 250, 250}));
}

TEST(PixelRows, NothingCollectedIsEmpty) {
  PixelRows collected{Region()};
  EXPECT_TRUE(collected.empty());
  // An empty collection does not count as a rectangle.
  EXPECT_FALSE(collected.is_rectangle());
  EXPECT_TRUE(collected.region().empty());
}

}  // namespace
