#include <string>
#include <utility>
#include <vector>

#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

// The side of each menu size at 100, 125, 150, 175 and 200 %: the menu's pixels times the scale,
// halves rounded up.
struct SidesAtScales {
  const char* name;
  int sides[5];
};

constexpr int kPixelsPerInch[5] = {96, 120, 144, 168, 192};

class ScaledSizeTest : public ClockTest, public ::testing::WithParamInterface<SidesAtScales> {};

TEST_P(ScaledSizeTest, WindowIsTheMenuSizeTimesTheScreensScale) {
  for (int scale = 0; scale < 5; ++scale) {
    const int pixels_per_inch = kPixelsPerInch[scale];
    const int side = GetParam().sides[scale];
    write_config(std::string("Orvelle config file.\r\nOffX 10\r\nOffY 20\r\nSize ") +
                 GetParam().name + "\r\n");
    desktop_.set_pixels_per_inch(pixels_per_inch);
    run_clock([&] {
      EXPECT_EQ(Form1->Width(), side) << pixels_per_inch;
      EXPECT_EQ(Form1->Height(), side) << pixels_per_inch;
      EXPECT_EQ(clock_window().width, side) << pixels_per_inch;
      EXPECT_EQ(Form1->FCenter, side / 2) << pixels_per_inch;
      // Built at that size: the marks reach the window's edges (the last row where the side is
      // odd, as the centre rounds down).
      EXPECT_EQ(shape_bounds().top, 0) << pixels_per_inch;
      EXPECT_EQ(shape_bounds().bottom, side - side % 2) << pixels_per_inch;
      // The settings keep the name and the place in screen pixels.
      choose(Form1->Showtime1);
      EXPECT_NE(read_config().find(std::string("\r\nSize ") + GetParam().name + "\r\n"),
                std::string::npos);
      EXPECT_NE(read_config().find("\r\nOffX 10\r\nOffY 20\r\n"), std::string::npos);
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledSizeTest,
                         ::testing::Values(SidesAtScales{"Tiny", {100, 125, 150, 175, 200}},
                                           SidesAtScales{"Small", {137, 171, 206, 240, 274}},
                                           SidesAtScales{"Medium", {174, 218, 261, 305, 348}},
                                           SidesAtScales{"Large", {213, 266, 320, 373, 426}},
                                           SidesAtScales{"Huge", {250, 313, 375, 438, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

using ScreenScaleTest = ClockTest;

// At 200 % the box is 72 by 32 pixels, its text drawn at its corner in a font twice as high. At
// noon without the second hand nothing else comes near the box's sides.
TEST_F(ScreenScaleTest, TimeBoxAndItsFontGrowWithTheScale) {
  write_config("Orvelle config file.\r\nShowTime 1\r\nShowSeconds 0\r\nSize Small\r\n");
  desktop_.set_time_of_day(hms(12, 0, 0));
  desktop_.set_pixels_per_inch(192);
  run_clock([&] {
    EXPECT_EQ(Form1->Font().Height, -26);
    EXPECT_EQ(Form1->Canvas().Font().Height, -26);
    desktop_.clear_events();
    desktop_.tick();
    EXPECT_EQ(desktop_.events().at(1), "text 101 121 12:00 FFFFFF FF0000");
    const region::Region shape = desktop_.shape(clock_window());
    EXPECT_EQ(shape.united(region::Region::rectangle(101, 121, 173, 153)), shape);
    for (const auto& [x, y] : {std::pair{100, 140}, std::pair{173, 140}, std::pair{101, 153}})
      EXPECT_FALSE(shape.contains(x, y)) << x << "," << y;
  });
}

// A change of the desktop's scale while the clock runs rebuilds it at the new size from its
// outlines, keeping the top-left corner and writing nothing; back at 100 % it is as it was.
TEST_F(ScreenScaleTest, ScaleChangedWhileRunningRebuildsTheClockInPlace) {
  write_config("Orvelle config file.\r\nOffX 40\r\nOffY 30\r\nShowTime 1\r\nSize Medium\r\n");
  desktop_.set_pixels_per_inch(192);
  region::Region started_at_double;
  run_clock([&] { started_at_double = desktop_.shape(clock_window()); });

  const std::string saved = read_config();
  desktop_.set_pixels_per_inch(96);
  run_clock([&] {
    const region::Region at_normal = desktop_.shape(clock_window());
    desktop_.change_pixels_per_inch(192);
    desktop_.deliver_paints();
    EXPECT_EQ(Form1->Width(), 348);
    EXPECT_EQ(Form1->Height(), 348);
    EXPECT_EQ(clock_window().left, 40);
    EXPECT_EQ(clock_window().top, 30);
    EXPECT_EQ(desktop_.shape(clock_window()), started_at_double);
    EXPECT_EQ(Form1->Canvas().Font().Height, -26);
    EXPECT_TRUE(Form1->Medium1->Checked());
    EXPECT_EQ(read_config(), saved);

    desktop_.change_pixels_per_inch(96);
    EXPECT_EQ(Form1->Width(), 174);
    EXPECT_EQ(desktop_.shape(clock_window()), at_normal);
    EXPECT_EQ(Form1->Canvas().Font().Height, -13);
  });
}

// A clock in the top-right corner grows left and down when the scale doubles, staying on the
// screen; the file learns the place only at the next save, and back at 100 % the clock shrinks
// towards its new top-left corner.
TEST_F(ScreenScaleTest, ScaleChangedInTheCornerKeepsTheClockOnTheScreen) {
  write_config("Orvelle config file.\r\nOffX 887\r\nOffY 631\r\n");
  run_clock([&] {
    const std::string saved = read_config();
    desktop_.change_pixels_per_inch(192);
    EXPECT_EQ(Form1->Width(), 274);
    EXPECT_EQ(clock_window().left, 750);
    EXPECT_EQ(clock_window().top, 494);
    EXPECT_EQ(read_config(), saved);

    desktop_.change_pixels_per_inch(96);
    EXPECT_EQ(Form1->Width(), 137);
    EXPECT_EQ(clock_window().left, 750);
    EXPECT_EQ(clock_window().top, 494);
  });
}

// A size chosen from the menu on a scaled screen is scaled too.
TEST_F(ScreenScaleTest, MenuSizeOnAScaledScreenIsScaled) {
  desktop_.set_pixels_per_inch(144);
  run_clock([&] {
    choose(Form1->Huge1);
    EXPECT_EQ(Form1->Width(), 375);
    EXPECT_NE(read_config().find("\r\nSize Huge\r\n"), std::string::npos);
  });
}

}  // namespace
}  // namespace orvelle_test
