#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "vcl/platform/backend.h"

namespace {

// Runs FLTK's loop until `done` holds or ten seconds have passed; gives whether it held.
bool loop_until(const bool& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline)
    Fl::wait(0.5);
  return done;
}

TEST(WallClockTimer, FiresWhenItsTimeComes) {
  bool fired = false;
  auto timer = vcl::platform::create_timer([&] { fired = true; });
  timer->arm(20);
  EXPECT_TRUE(loop_until(fired));
}

// Setting the real-time clock, even to the very time it has just read, is a change the kernel
// reports: a wait of a minute ends at once. The clock is never moved further than that.
TEST(WallClockTimer, ASetOfTheSystemClockEndsAPendingWaitAtOnce) {
  bool fired = false;
  auto timer = vcl::platform::create_timer([&] { fired = true; });
  timer->arm(60'000);
  timespec now{};
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
  if (clock_settime(CLOCK_REALTIME, &now) != 0)
    GTEST_SKIP() << "this process may not set the system clock";
  EXPECT_TRUE(loop_until(fired));
}

TEST(WallClockTimer, ADisarmedTimerStaysQuietThroughASetOfTheClock) {
  bool fired = false;
  bool deadline_passed = false;
  auto timer = vcl::platform::create_timer([&] { fired = true; });
  auto deadline = vcl::platform::create_timer([&] { deadline_passed = true; });
  timer->arm(60'000);
  timer->disarm();
  timespec now{};
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
  if (clock_settime(CLOCK_REALTIME, &now) != 0)
    GTEST_SKIP() << "this process may not set the system clock";
  deadline->arm(300);
  ASSERT_TRUE(loop_until(deadline_passed));
  EXPECT_FALSE(fired);
}

}  // namespace
