/*
 * Checks where a 300 by 200 dialog opens next to a clock rectangle given as left, top, right,
 * bottom. It goes beside the clock with an 8 pixel gap, below or above a wide clock, stays clamped
 * onto the screen, and is centred when there is no clock area.
 */
#include "vcl/dialog_placement.h"

#include <gtest/gtest.h>

namespace {

struct Placement {
  const char* name;
  vcl::TRect clock;
  vcl::TRect expected;
};

class DialogPlacementTest : public ::testing::TestWithParam<Placement> {};

// A 300 by 200 dialog on a 1024 by 768 screen.
TEST_P(DialogPlacementTest, DialogOpensBesideTheClock) {
  const Placement& row = GetParam();
  EXPECT_EQ(vcl::place_beside(row.clock, 300, 200, 1024, 768), row.expected);
}

// Worked gaps: 887 - 8 = 879 is the dialog's right edge and 137 + 8 = 145 its left edge. A wide
// clock puts the top at 250 + 8 = 258. Centring gives (1024 - 300) / 2 = 362 and (768 - 200) / 2 =
// 284. A clock top of 700 would push the bottom to 900, so the dialog is clamped to 568..768.
INSTANTIATE_TEST_SUITE_P(
    Clocks, DialogPlacementTest,
    ::testing::Values(
        Placement{"TopRightCornerGoesLeft", {887, 0, 1024, 137}, {579, 0, 879, 200}},
        Placement{"LeftEdgeGoesRight", {0, 300, 137, 437}, {145, 300, 445, 500}},
        Placement{"BottomLevelIsKeptOnScreen", {887, 700, 1024, 837}, {579, 568, 879, 768}},
        Placement{"WideClockGoesBelow", {0, 0, 1000, 250}, {0, 258, 300, 458}},
        Placement{"WideClockAtTheBottomGoesAbove", {0, 500, 1000, 768}, {0, 292, 300, 492}},
        Placement{"NoRoomCoversAsLittleAsPossible", {0, 0, 1024, 700}, {0, 568, 300, 768}},
        Placement{"NoClockCentres", {}, {362, 284, 662, 484}},
        Placement{"ClockWithoutAreaCentres", {500, 400, 500, 400}, {362, 284, 662, 484}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
