#include <gtest/gtest.h>

#include <vector>

#include "clock_session.h"
#include "region/region.h"
#include "small_hour_marks.h"
#include "vcl/engine/region_objects.h"

namespace {

using region::Point;
using region::Region;

constexpr std::int32_t at(int h, int m, int s) {
  return ((h * 60 + m) * 60 + s) * 1000;
}

Region quad(const TIntQuad& q) {
  const Point points[] = {{q.P1.x, q.P1.y}, {q.P2.x, q.P2.y}, {q.P3.x, q.P3.y}, {q.P4.x, q.P4.y}};
  return Region::polygon(points, region::FillMode::winding);
}

Region installed_shape(vcl::sim::Desktop& desktop, TForm1& form) {
  return desktop.shape(desktop.window_of(form));
}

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

TEST(RegionBuilder, SmallClockAtTenPastTenIsTheUnionOfItsPieces) {
  vcl::sim::Desktop desktop;
  desktop.set_time_of_day(at(10, 10, 40));
  run_clock(desktop, [&](TForm1& form) {
    EXPECT_EQ(form.FCenter, 68);
    EXPECT_EQ(installed_shape(desktop, form), small_shape_at_10_10_40());

    form.FShowTime = true;
    form.MakeRgn();
    Region with_box = small_shape_at_10_10_40();
    with_box.unite(Region::rectangle(50, 60, 86, 76));
    EXPECT_EQ(installed_shape(desktop, form), with_box);
  });
}

TEST(RegionBuilder, HiddenSecondHandLeavesNoTrace) {
  vcl::sim::Desktop desktop;
  desktop.set_time_of_day(at(10, 10, 40));
  run_clock(desktop, [&](TForm1& form) {
    form.FShowSeconds = false;
    form.MakeRgn();
    const Region without_seconds = installed_shape(desktop, form);
    desktop.set_time_of_day(at(10, 10, 7));
    form.MakeRgn();
    EXPECT_EQ(installed_shape(desktop, form), without_seconds);
    // Half-way along where the second hand at 40 seconds lies.
    EXPECT_TRUE(small_shape_at_10_10_40().contains(48, 79));
    EXPECT_FALSE(without_seconds.contains(48, 79));
  });
}

// With the hands pointing right, the column left of the centre near the middle holds only the hub
// disc: a circle about pixel FCenter - 1, rows FCenter - r to FCenter + r - 2.
TEST(RegionBuilder, HubDiscHasItsRadiusAtEverySize) {
  struct Size {
    int width;
    int radius;
  };
  vcl::sim::Desktop desktop;
  desktop.set_time_of_day(at(3, 15, 0));
  run_clock(desktop, [&](TForm1& form) {
    form.FShowSeconds = false;
    for (const Size size :
         {Size{100, 4}, Size{137, 5}, Size{174, 7}, Size{213, 9}, Size{250, 10}}) {
      form.SetWidth(size.width);
      form.SetHeight(size.width);
      form.MakeRgn();
      const Region shape = installed_shape(desktop, form);
      const int c = size.width / 2;
      for (int y = c - size.radius - 2; y <= c + size.radius + 1; ++y) {
        const bool in_disc = y >= c - size.radius && y <= c + size.radius - 2;
        EXPECT_EQ(shape.contains(c - 1, y), in_disc) << "width " << size.width << " row " << y;
      }
    }
  });
}

TEST(RegionBuilder, HubDiscReachesOneRowAboveTheTimeBoxAtLargeAndNoneBelow) {
  vcl::sim::Desktop desktop;
  desktop.set_time_of_day(at(3, 15, 0));
  run_clock(desktop, [&](TForm1& form) {
    form.FShowSeconds = false;
    form.FShowTime = true;
    form.SetWidth(213);
    form.SetHeight(213);
    form.MakeRgn();
    const Region shape = installed_shape(desktop, form);
    EXPECT_TRUE(shape.contains(105, 97));
    EXPECT_FALSE(shape.contains(105, 96));
    EXPECT_FALSE(shape.contains(105, 114));
  });
}

TEST(RegionBuilder, HandsAtTheTopReachTheFirstRow) {
  vcl::sim::Desktop desktop;
  desktop.set_time_of_day(at(12, 0, 0));
  run_clock(desktop, [&](TForm1& form) {
    for (int width : {137, 213}) {
      form.SetWidth(width);
      form.SetHeight(width);
      form.MakeRgn();
      EXPECT_EQ(installed_shape(desktop, form).bounds().top, 0) << width;
    }
  });
}

TEST(RegionBuilder, RepeatedBuildsInstallTheSameShapeAndLeaveOneRegionObject) {
  vcl::sim::Desktop desktop;
  desktop.set_time_of_day(at(10, 10, 40));
  run_clock(desktop, [&](TForm1& form) {
    const Region first = installed_shape(desktop, form);
    EXPECT_EQ(vcl::engine::live_region_count(), 1u);
    for (int call = 0; call < 100'000; ++call) {
      form.MakeRgn();
      if (vcl::engine::live_region_count() != 1u)
        FAIL() << "after call " << call;
    }
    EXPECT_EQ(installed_shape(desktop, form), first);
  });
  EXPECT_EQ(vcl::engine::live_region_count(), 0u);
}

}  // namespace
