#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "rtl/time_of_day.h"

namespace rtl {
namespace {

constexpr std::int32_t kMsPerDay = 86'400'000;

class TimeSourceOverride {
 public:
  explicit TimeSourceOverride(std::int32_t ms) {
    set_time_source([ms] { return ms; });
  }
  TimeSourceOverride(const TimeSourceOverride&) = delete;
  TimeSourceOverride& operator=(const TimeSourceOverride&) = delete;
  ~TimeSourceOverride() { set_time_source({}); }
};

class TimeZoneGuard {
 public:
  explicit TimeZoneGuard(const char* zone) {
    if (const char* current = ::getenv("TZ"))
      previous_ = current;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  TimeZoneGuard(const TimeZoneGuard&) = delete;
  TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;
  ~TimeZoneGuard() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// How far apart two times of day are, going round midnight whichever way is shorter.
std::int32_t distance_ms(std::int32_t a, std::int32_t b) {
  std::int32_t forward = ((a - b) % kMsPerDay + kMsPerDay) % kMsPerDay;
  return std::min(forward, kMsPerDay - forward);
}

TEST(TimeOfDay, LiesWithinTheDay) {
  std::int32_t ms = time_of_day_ms();
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, kMsPerDay);
}

TEST(TimeOfDay, FollowsTheLocalZoneNotUtc) {
  struct Case {
    const char* zone;
    std::int32_t offset_ms;
  };
  // POSIX zone strings give the offset west of UTC, hence the opposite signs.
  const Case cases[] = {
      {"UTC0", 0},
      {"EAST-05:30", 5 * 3'600'000 + 30 * 60'000},
      {"WEST+08", -8 * 3'600'000},
  };
  for (const auto& [zone, offset_ms] : cases) {
    SCOPED_TRACE(zone);
    TimeZoneGuard guard(zone);
    auto utc_ms = static_cast<std::int32_t>(::time(nullptr) % 86'400 * 1000);
    // Allows for the second that may tick between the two readings.
    EXPECT_LE(distance_ms(time_of_day_ms(), utc_ms + offset_ms), 2000);
  }
}

TEST(TimeOfDay, SourceOverrideStandsInUntilCleared) {
  {
    TimeSourceOverride source(45'296'789);
    EXPECT_EQ(time_of_day_ms(), 45'296'789);
  }
  TimeZoneGuard guard("UTC0");
  auto utc_ms = static_cast<std::int32_t>(::time(nullptr) % 86'400 * 1000);
  EXPECT_LE(distance_ms(time_of_day_ms(), utc_ms), 2000);
}

}  // namespace
}  // namespace rtl
