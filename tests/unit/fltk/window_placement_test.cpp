/*
 * Checks answer_placement, which, from the kind of report a window got and the place it reports,
 * decides whether to follow that place and whether to ask again for the place wanted, here always
 * (887, 0).
 */
#include "vcl/fltk/window_placement.h"

#include <gtest/gtest.h>

namespace vcl::fltk {
namespace {

struct PlacementRow {
  const char* name;
  PlacementReport report;
  int reported_left;
  int reported_top;
  bool follow;
  bool ask_again;
};

class PlacementTest : public ::testing::TestWithParam<PlacementRow> {};

// The window is to stand at (887, 0).
TEST_P(PlacementTest, AnswersTheReportedPlace) {
  const PlacementRow& row = GetParam();
  const PlacementAnswer answer =
      answer_placement(row.report, row.reported_left, row.reported_top, 887, 0);
  EXPECT_EQ(answer.follow, row.follow);
  EXPECT_EQ(answer.ask_again, row.ask_again);
}

// A mapped window off its asked place is followed and asked again, a configure elsewhere is only
// followed, and a reparent is never a move, whatever place it reports.
INSTANTIATE_TEST_SUITE_P(
    Reports, PlacementTest,
    ::testing::Values(
        PlacementRow{"MappedWhereAskedIsLeftAlone", PlacementReport::kMapped, 887, 0, false, false},
        PlacementRow{"MappedShiftedByDecorationsAsksAgain", PlacementReport::kMapped, 889, 18, true,
                     true},
        PlacementRow{"MappedOffTheTopEdgeAsksAgain", PlacementReport::kMapped, 0, 0, true, true},
        PlacementRow{"MovedIsFollowed", PlacementReport::kConfigured, 500, 300, true, false},
        PlacementRow{"ConfiguredInPlaceChangesNothing", PlacementReport::kConfigured, 887, 0, false,
                     false},
        PlacementRow{"ReparentedToTheRootIsNoMove", PlacementReport::kReparented, 0, 0, false,
                     false},
        PlacementRow{"ReparentedIntoAFrameIsNoMove", PlacementReport::kReparented, 12, 30, false,
                     false}),
    [](const ::testing::TestParamInfo<PlacementRow>& info) { return info.param.name; });

}  // namespace
}  // namespace vcl::fltk
