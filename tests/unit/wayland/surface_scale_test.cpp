/*
 * Checks the conversions between buffer pixels, which are built at a whole scale, and logical
 * surface pixels: lengths and areas round outward, a pointer position maps to the buffer pixel
 * beneath it, and a pixel density picks a whole scale of at least one.
 */
#include "vcl/wayland/surface_scale.h"

#include <gtest/gtest.h>

namespace {

using vcl::TRect;
using vcl::wayland::logical_cover;
using vcl::wayland::logical_length;

TEST(SurfaceScale, ASurfaceHoldsEveryBufferPixelOfItsForm) {
  struct Case {
    int built;
    int scale;
    int logical;
  };
  // Lengths round up: 275 at scale 2 is 137.5 and gives 138, and 0 stays 0.
  for (const Case& c : {Case{137, 1, 137}, Case{274, 2, 137}, Case{275, 2, 138}, Case{411, 3, 137},
                        Case{1, 2, 1}, Case{0, 2, 0}}) {
    EXPECT_EQ(logical_length(c.built, c.scale), c.logical) << c.built << " at " << c.scale;
  }
}

// Input and damage go to every logical pixel that shows a buffer pixel of the area, and to no
// other.
TEST(SurfaceScale, AnAreaCoversTheLogicalPixelsItTouches) {
  struct Case {
    TRect built;
    int scale;
    TRect logical;
  };
  // Left and top are divided rounding down and right and bottom rounding up: 1,1,3,3 at scale 2
  // gives 0,0,2,2, and a left of -3 gives -2.
  for (const Case& c :
       {Case{{2, 4, 6, 8}, 2, {1, 2, 3, 4}}, Case{{1, 1, 3, 3}, 2, {0, 0, 2, 2}},
        Case{{3, 0, 4, 1}, 2, {1, 0, 2, 1}}, Case{{5, 5, 7, 7}, 3, {1, 1, 3, 3}},
        Case{{-3, -1, 1, 2}, 2, {-2, -1, 1, 1}}, Case{{7, 9, 8, 10}, 1, {7, 9, 8, 10}}}) {
    EXPECT_EQ(logical_cover(c.built, c.scale), c.logical) << c.built.Left << "," << c.built.Top;
  }
}

TEST(SurfaceScale, APointerPositionFallsOnTheBufferPixelUnderIt) {
  // The position is multiplied by the scale and floored: 10.75 at scale 2 is 21.5 and gives 21,
  // and -0.25 gives -0.5 and so -1.
  EXPECT_EQ(vcl::wayland::built_coordinate(10.75, 2), 21);
  EXPECT_EQ(vcl::wayland::built_coordinate(10.25, 2), 20);
  EXPECT_EQ(vcl::wayland::built_coordinate(0.4, 3), 1);
  EXPECT_EQ(vcl::wayland::built_coordinate(-0.25, 2), -1);
}

TEST(SurfaceScale, ARenderingResolutionNamesAWholeScaleOfAtLeastOne) {
  // Whole multiples of 96 give that multiple, and 72, which is below 96, still gives 1 rather than
  // 0.
  EXPECT_EQ(vcl::wayland::scale_of_pixels_per_inch(96), 1);
  EXPECT_EQ(vcl::wayland::scale_of_pixels_per_inch(192), 2);
  EXPECT_EQ(vcl::wayland::scale_of_pixels_per_inch(288), 3);
  EXPECT_EQ(vcl::wayland::scale_of_pixels_per_inch(72), 1);
}

}  // namespace
