#include <string>

#include "support/clock_test.h"
#include "vcl/engine/region_objects.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

struct Day {
  const char* name;
  bool show_seconds;
  int rebuilds;
};

class DayTest : public ClockTest, public ::testing::WithParamInterface<Day> {};

// A whole day of ticks, one a second, from just after midnight to just after the next: the shape
// is rebuilt exactly when the shown time changed (plus the three warm-up ticks) and region objects
// never pile up.
TEST_P(DayTest, ADayOfTicksRebuildsOncePerShownTimeAndKeepsOneRegion) {
  const Day& day = GetParam();
  if (!day.show_seconds)
    write_config("Orvelle config file.\r\nShowSeconds 0\r\n");
  desktop_.set_time_of_day(hms(0, 0, 0, 500));
  run_clock([&] {
    int rebuilds = 0;
    desktop_.set_event_hook([&](const std::string& event) {
      if (event == "region")
        ++rebuilds;
    });
    int ticks = 0;
    for (int second = 1; second <= 86'400; ++second) {
      const std::int32_t before = desktop_.time_of_day() / 1000;
      desktop_.advance(1000);
      ticks += desktop_.time_of_day() / 1000 != before;
      ASSERT_EQ(Form1->FLastMinute, second / 60 % 60) << "at second " << second;
      if (day.show_seconds) {
        ASSERT_EQ(Form1->FLastSecond, second % 60) << "at second " << second;
      }
      ASSERT_EQ(vcl::engine::live_region_count(), 1u) << "at second " << second;
      desktop_.clear_events();
    }
    EXPECT_EQ(ticks, 86'400);
    EXPECT_EQ(rebuilds, day.rebuilds);
    EXPECT_EQ(Form1->FLastHour, 0);
    EXPECT_EQ(Form1->FLastMinute, 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Days, DayTest,
                         ::testing::Values(Day{"WithSecondHand", true, 86'400},
                                           Day{"WithoutSecondHand", false, 3 + 1'440}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvelle_test
