/*
 * Tests the shape MakeRgn installs against regions built here. At 10:10:40 at Small, that shape is
 * the union of the Small hour marks, three fixed hand quads and the hub ellipse, plus the time box
 * when shown. Other cases probe single pixels. They cover the hidden second hand, the hub's rows
 * at each width, the hub beside the time box, and hands touching row 0 at noon. The last checks
 * that rebuilding keeps one live region object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "region/region.h"
#include "small_hour_marks.h"
#include "support/clock_test.h"
#include "vcl/engine/region_objects.h"

namespace {

using region::Point;
using region::Region;

using orvelle_test::hms;

Region quad(const TIntQuad& q) {
  const Point points[] = {{q.P1.x, q.P1.y}, {q.P2.x, q.P2.y}, {q.P3.x, q.P3.y}, {q.P4.x, q.P4.y}};
  return Region::polygon(points, region::FillMode::kWinding);
}

class RegionBuilder : public orvelle_test::ClockTest {
 protected:
  // The shape the simulated desktop holds for the clock window, which is what MakeRgn last
  // installed.
  Region installed_shape() { return desktop_.shape(clock_window()); }
};

// The union of the pieces the clock is made of at 10:10:40, Small.
Region small_shape_at_10_10_40() {
  Region shape;
  for (const TIntQuad& mark : kSmallHourMarks)
    shape.unite(quad(mark));
  const TIntQuad hands[] = {
      {{30, 43}, {32, 40}, {62, 61}, {59, 65}},
      {{117, 38}, {118, 41}, {77, 65}, {75, 61}},
      {{9, 103}, {8, 101}, {87, 55}, {89, 58}},
  };
  for (const TIntQuad& hand : hands)
    shape.unite(quad(hand));
  shape.unite(Region::ellipse(63, 63, 73, 73));
  return shape;
}

TEST_F(RegionBuilder, SmallClockAtTenPastTenIsTheUnionOfItsPieces) {
  desktop_.set_time_of_day(hms(10, 10, 40));
  run_clock([&] {
    // The hub ellipse spans 63 to 73, 5 either side of FCenter 68.
    EXPECT_EQ(Form1->FCenter, 68);
    EXPECT_EQ(installed_shape(), small_shape_at_10_10_40());

    Form1->FShowTime = true;
    Form1->MakeRgn();
    Region with_box = small_shape_at_10_10_40();
    with_box.unite(Region::rectangle(50, 60, 86, 76));
    EXPECT_EQ(installed_shape(), with_box);
  });
}

TEST_F(RegionBuilder, HiddenSecondHandLeavesNoTrace) {
  desktop_.set_time_of_day(hms(10, 10, 40));
  run_clock([&] {
    Form1->FShowSeconds = false;
    Form1->MakeRgn();
    const Region without_seconds = installed_shape();
    // With the second hand hidden, going from 40 to 7 seconds must leave the shape as it was.
    desktop_.set_time_of_day(hms(10, 10, 7));
    Form1->MakeRgn();
    EXPECT_EQ(installed_shape(), without_seconds);
    // Half-way along where the second hand at 40 seconds lies.
    EXPECT_TRUE(small_shape_at_10_10_40().contains(48, 79));
    EXPECT_FALSE(without_seconds.contains(48, 79));
  });
}

// With the hands pointing right, the column left of the centre near the middle holds only the hub
// disc: a circle about pixel FCenter - 1, rows FCenter - r to FCenter + r - 2.
TEST_F(RegionBuilder, HubDiscHasItsRadiusAtEverySize) {
  struct Size {
    int width;
    int radius;
  };
  desktop_.set_time_of_day(hms(3, 15, 0));
  run_clock([&] {
    Form1->FShowSeconds = false;
    for (const Size size :
         {Size{100, 4}, Size{137, 5}, Size{174, 7}, Size{213, 9}, Size{250, 10}}) {
      Form1->SetWidth(size.width);
      Form1->SetHeight(size.width);
      Form1->MakeRgn();
      const Region shape = installed_shape();
      const int c = size.width / 2;
      // For width 137, c is 68 and r is 5, so rows 63 to 71 must be in the disc, and rows 61, 62
      // and 72 to 74 outside it.
      for (int y = c - size.radius - 2; y <= c + size.radius + 1; ++y) {
        const bool in_disc = y >= c - size.radius && y <= c + size.radius - 2;
        EXPECT_EQ(shape.contains(c - 1, y), in_disc) << "width " << size.width << " row " << y;
      }
    }
  });
}

TEST_F(RegionBuilder, HubDiscReachesOneRowAboveTheTimeBoxAtLargeAndNoneBelow) {
  desktop_.set_time_of_day(hms(3, 15, 0));
  run_clock([&] {
    Form1->FShowSeconds = false;
    Form1->FShowTime = true;
    Form1->SetWidth(213);
    Form1->SetHeight(213);
    Form1->MakeRgn();
    const Region shape = installed_shape();
    // At width 213 the centre is 106 and the radius 9, so column 105 holds the hub from row 97 to
    // 113; rows 96 and 114 are outside both hub and time box.
    EXPECT_TRUE(shape.contains(105, 97));
    EXPECT_FALSE(shape.contains(105, 96));
    EXPECT_FALSE(shape.contains(105, 114));
  });
}

TEST_F(RegionBuilder, HandsAtTheTopReachTheFirstRow) {
  desktop_.set_time_of_day(hms(12, 0, 0));
  run_clock([&] {
    for (int width : {137, 213}) {
      Form1->SetWidth(width);
      Form1->SetHeight(width);
      Form1->MakeRgn();
      // At noon every hand points up, so the shape's top row must be 0 at both widths.
      EXPECT_EQ(installed_shape().bounds().top, 0) << width;
    }
  });
}

TEST_F(RegionBuilder, RepeatedBuildsInstallTheSameShapeAndLeaveOneRegionObject) {
  desktop_.set_time_of_day(hms(10, 10, 40));
  run_clock([&] {
    const Region first = installed_shape();
    // One live region after the first build; each of the 100,000 rebuilds must keep it at one, and
    // none are left once the clock has shut down.
    EXPECT_EQ(vcl::engine::live_region_count(), 1u);
    for (int call = 0; call < 100'000; ++call) {
      Form1->MakeRgn();
      if (vcl::engine::live_region_count() != 1u)
        FAIL() << "after call " << call;
    }
    EXPECT_EQ(installed_shape(), first);
  });
  EXPECT_EQ(vcl::engine::live_region_count(), 0u);
}

}  // namespace
