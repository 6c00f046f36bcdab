#include <gtest/gtest.h>

#include <vector>

#include "support/clock_test.h"
#include "vcl/timer.h"

namespace {

using orvelle_test::hms;

TEST(AlignedTimer, WaitsUntilJustAfterTheNextWholeSecond) {
  struct Case {
    const char* name;
    std::int32_t now;
    int minimum_wait;
    int delay;
  };
  const Case cases[] = {
      {"mid-second", hms(10, 0, 0, 200), 0, 803},
      {"just before a whole second", hms(10, 0, 0, 999), 0, 4},
      {"on a whole second", hms(10, 0, 1), 0, 1003},
      {"just after a whole second", hms(10, 0, 1, 1), 0, 1002},
      {"across midnight", hms(23, 59, 59, 900), 0, 103},
      {"first tick, half a second is left", hms(10, 0, 0, 500), 500, 503},
      {"first tick, less than half a second is left", hms(10, 0, 0, 501), 500, 1502},
      {"first tick, early in the second", hms(10, 0, 0, 20), 500, 983},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::wall_clock_aligned_delay(c.now, 1000, c.minimum_wait), c.delay) << c.name;
  }
}

class ClockTicks : public orvelle_test::ClockTest {
 protected:
  // Runs the clock from `start`, lets `body` drive it, and records the wall-clock time and the
  // shown second of every tick that rebuilt the shape.
  void run(std::int32_t start, const std::function<void()>& body) {
    desktop_.set_time_of_day(start);
    desktop_.set_event_hook([this](const std::string& event) {
      if (event == "region")
        rebuilds_.push_back(desktop_.time_of_day());
    });
    run_clock([&] {
      rebuilds_.clear();
      body();
    });
  }

  std::vector<std::int32_t> rebuilds_;
};

TEST_F(ClockTicks, TicksFallJustAfterEachWholeSecondAndSkipNone) {
  run(hms(10, 0, 0, 700), [&] { desktop_.advance(10'000); });
  // The window came at .700; even the first tick waits only for the next whole second.
  ASSERT_EQ(rebuilds_.size(), 10u);
  for (std::size_t i = 0; i < rebuilds_.size(); ++i) {
    EXPECT_EQ(rebuilds_[i], hms(10, 0, 1 + static_cast<int>(i), 3)) << i;
  }
}

TEST_F(ClockTicks, ClockSetBackOrForwardIsShownAtTheNextTickAndStaysInPhase) {
  for (const int hours : {-1, 1}) {
    run(hms(10, 0, 0, 100), [&] {
      desktop_.advance(3'000);
      rebuilds_.clear();
      desktop_.change_wall_clock(hms(10 + hours, 0, 3, 550));
      desktop_.advance(3'000);
    });
    // The tick already waiting comes in the middle of a second and shows the new time; the
    // ones after it are back just after the whole seconds, one a second, with no burst.
    ASSERT_EQ(rebuilds_.size(), 3u) << hours;
    EXPECT_EQ(rebuilds_[0], hms(10 + hours, 0, 4, 453)) << hours;
    EXPECT_EQ(rebuilds_[1], hms(10 + hours, 0, 5, 3)) << hours;
    EXPECT_EQ(rebuilds_[2], hms(10 + hours, 0, 6, 3)) << hours;
  }
}

}  // namespace
