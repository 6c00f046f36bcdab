#include <FL/Fl.H>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "rtl/os/posix/local_zone.h"
#include "rtl/time_of_day.h"
#include "support/temp_folder.h"
#include "vcl/callback_guard.h"
#include "vcl/platform/backend.h"
#include "vcl/platform/backend_error.h"
#include "vcl/platform/backend_faults.h"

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

// TZ for one test, then the zone the process had.
class ZoneNamed {
 public:
  explicit ZoneNamed(const std::string& zone) {
    if (const char* current = ::getenv("TZ"))
      previous_ = current;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
  }
  ZoneNamed(const ZoneNamed&) = delete;
  ZoneNamed& operator=(const ZoneNamed&) = delete;
  ~ZoneNamed() {
    if (previous_)
      ::setenv("TZ", previous_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// A new zone moves the local time as a set of the clock does: a wait of a minute ends at once,
// and the look at the time that follows reads the new zone.
TEST(WallClockTimer, AChangeOfTimeZoneEndsAPendingWaitAtOnce) {
  const std::string zones = "/usr/share/zoneinfo/Etc/";
  orvelle_test::TempFolder folder;
  const std::string link = folder.file("localtime");
  std::filesystem::create_symlink(zones + "GMT-3", link);
  const ZoneNamed zone(":" + link);
  bool fired = false;
  std::int32_t seen_ms = -1;
  auto timer = vcl::platform::create_timer([&] {
    fired = true;
    seen_ms = rtl::time_of_day_ms();
  });
  // The program's TZ never changes while it runs; this one was set after the watch began.
  ASSERT_GE(rtl::os::local_zone_watch(), 0);
  rtl::time_of_day_ms();
  timer->arm(60'000);
  std::filesystem::create_symlink(zones + "GMT+5", link + ".new");
  std::filesystem::rename(link + ".new", link);
  ASSERT_TRUE(loop_until(fired));
  constexpr std::int32_t kMsPerDay = 86'400'000;
  const auto expected_ms =
      static_cast<std::int32_t>((::time(nullptr) % 86'400 - 5 * 3600 + 86'400) % 86'400 * 1000);
  const std::int32_t apart = (seen_ms - expected_ms + kMsPerDay) % kMsPerDay;
  EXPECT_LE(std::min(apart, kMsPerDay - apart), 2000);
}

// The timer that a new zone ends early is disarmed first; a refusal there is a callback's error
// like any other: it waits for the loop, never unwinding through the toolkit.
TEST(WallClockTimer, ARefusedTimerAtAChangeOfTimeZoneWaitsForTheLoop) {
  const std::string zones = "/usr/share/zoneinfo/Etc/";
  orvelle_test::TempFolder folder;
  const std::string link = folder.file("localtime");
  std::filesystem::create_symlink(zones + "GMT-3", link);
  const ZoneNamed zone(":" + link);
  auto timer = vcl::platform::create_timer([] {});
  ASSERT_GE(rtl::os::local_zone_watch(), 0);
  rtl::time_of_day_ms();
  timer->arm(60'000);
  vcl::platform::inject_backend_fault(vcl::platform::BackendStep::kTimer);
  std::filesystem::create_symlink(zones + "GMT+5", link + ".new");
  std::filesystem::rename(link + ".new", link);
  std::string kept;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (kept.empty() && std::chrono::steady_clock::now() < deadline) {
    ASSERT_NO_THROW(Fl::wait(0.5));
    try {
      vcl::rethrow_kept_exception();
    } catch (const vcl::platform::BackendError& error) {
      kept = error.what();
    }
  }
  vcl::platform::clear_backend_faults();
  EXPECT_NE(kept.find("timerfd_settime"), std::string::npos) << kept;
}

}  // namespace
