#include <string>
#include <vector>

#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

struct BoxAtSize {
  const char* name;
  region::Rect box;
};

class TimeBoxTest : public ClockTest, public ::testing::WithParamInterface<BoxAtSize> {
 protected:
  std::string box_text(bool show_time) {
    const region::Rect& box = GetParam().box;
    const std::string corner = std::to_string(box.left) + " " + std::to_string(box.top);
    if (show_time)
      return "text " + corner + " 10:10 FFFFFF FF0000";
    return "fill " + corner + " " + std::to_string(box.right) + " " + std::to_string(box.bottom) +
           " FF0000";
  }
};

// The box is 36 by 16 pixels about the centre at every size, and the shape holds it whole.
TEST_P(TimeBoxTest, TimeBoxSitsAtTheCentreOfEverySize) {
  write_config(std::string("Orvelle config file.\r\nShowTime 1\r\nSize ") + GetParam().name +
               "\r\n");
  run_clock([&] {
    desktop_.clear_events();
    desktop_.tick();
    EXPECT_EQ(desktop_.events().at(1), box_text(true));
    const region::Region shape = desktop_.shape(clock_window());
    const region::Rect& box = GetParam().box;
    EXPECT_EQ(shape.united(region::Region::rectangle(box.left, box.top, box.right, box.bottom)),
              shape);
  });
}

// Without the box the shape leaves it out, and the box is cleared in the clock colour.
TEST_P(TimeBoxTest, HiddenTimeBoxIsFilledWithTheClockColour) {
  write_config(std::string("Orvelle config file.\r\nSize ") + GetParam().name + "\r\n");
  run_clock([&] {
    desktop_.clear_events();
    desktop_.tick();
    EXPECT_EQ(desktop_.events().at(1), box_text(false));
    const region::Region shape = desktop_.shape(clock_window());
    const region::Rect& box = GetParam().box;
    EXPECT_NE(shape.united(region::Region::rectangle(box.left, box.top, box.right, box.bottom)),
              shape);
  });
}

INSTANTIATE_TEST_SUITE_P(Sizes, TimeBoxTest,
                         ::testing::Values(BoxAtSize{"Tiny", {32, 42, 68, 58}},
                                           BoxAtSize{"Small", {50, 60, 86, 76}},
                                           BoxAtSize{"Medium", {69, 79, 105, 95}},
                                           BoxAtSize{"Large", {88, 98, 124, 114}},
                                           BoxAtSize{"Huge", {107, 117, 143, 133}}),
                         [](const auto& info) { return std::string(info.param.name); });

using PaintingTest = ClockTest;

// Hours and minutes with two digits each; the seconds are dropped, not rounded.
TEST_F(PaintingTest, TimeTextShowsHoursAndMinutesWithTwoDigits) {
  write_config("Orvelle config file.\r\nShowTime 1\r\n");
  const struct {
    std::int32_t time_of_day;
    const char* text;
  } cases[] = {{hms(0, 0, 0), "00:00"},
               {hms(9, 5, 0), "09:05"},
               {hms(12, 34, 56), "12:34"},
               {hms(23, 59, 59, 999), "23:59"}};
  run_clock([&] {
    for (const auto& row : cases) {
      desktop_.clear_events();
      tick_at(row.time_of_day);
      EXPECT_EQ(desktop_.events().at(1), std::string("text 50 60 ") + row.text + " FFFFFF FF0000");
    }
  });
}

// The text takes the time colour on the clock colour, and the face the clock colour, from the very
// first paint request on.
TEST_F(PaintingTest, TextIsDrawnInTheTimeColourOnTheClockColour) {
  write_config("Orvelle config file.\r\nTimeColor 255\r\nClockColor 65280\r\nShowTime 1\r\n");
  run_clock([&] {
    EXPECT_EQ(desktop_.events(),
              (std::vector<std::string>{"region", "paint", "fill 0 0 137 137 00FF00",
                                        "text 50 60 10:10 0000FF 00FF00"}));
    const vcl::sim::Window& clock = clock_window();
    EXPECT_EQ(clock.pixels.at(0), 0x00FF00);
    EXPECT_EQ(Form1->Font().Color, vcl::clWindowText);
  });
}

}  // namespace
}  // namespace orvelle_test
