#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "rtl/os/posix/local_zone.h"
#include "rtl/time_of_day.h"
#include "support/temp_folder.h"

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

std::int32_t utc_ms() {
  return static_cast<std::int32_t>(::time(nullptr) % 86'400 * 1000);
}

// The zone is looked at once a second of the wall clock, so a change shows from the next one.
void wait_for_the_next_second() {
  const std::time_t now = ::time(nullptr);
  while (::time(nullptr) == now)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

const std::string kZones = "/usr/share/zoneinfo/Etc/";
// Three hours east of UTC, then five west of it (the names count the other way).
const std::string kFirstZone = kZones + "GMT-3";
const std::string kSecondZone = kZones + "GMT+5";
constexpr std::int32_t kFirstOffsetMs = 3 * 3'600'000;
constexpr std::int32_t kSecondOffsetMs = -5 * 3'600'000;

void link_zone(const std::string& zone, const std::string& path) {
  std::filesystem::create_symlink(zone, path);
}

// As a system tool changes the zone: a new link takes the old one's place in one step.
void turn_link(const std::string& zone, const std::string& path) {
  std::filesystem::create_symlink(zone, path + ".new");
  std::filesystem::rename(path + ".new", path);
}

void copy_zone(const std::string& zone, const std::string& path) {
  std::filesystem::copy_file(zone, path, std::filesystem::copy_options::overwrite_existing);
}

TEST(TimeOfDay, FollowsAZoneChangedWhileRunning) {
  struct Case {
    const char* name;
    void (*make)(const std::string& zone, const std::string& path);
    void (*change)(const std::string& zone, const std::string& path);
  };
  const Case cases[] = {
      {"link turned to another zone", link_zone, turn_link},
      {"zone file written over in place", copy_zone, copy_zone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orvelle_test::TempFolder folder;
    const std::string local_zone = folder.file("localtime");
    c.make(kFirstZone, local_zone);
    TimeZoneGuard guard((":" + local_zone).c_str());
    EXPECT_LE(distance_ms(time_of_day_ms(), utc_ms() + kFirstOffsetMs), 2000);
    c.change(kSecondZone, local_zone);
    wait_for_the_next_second();
    EXPECT_LE(distance_ms(time_of_day_ms(), utc_ms() + kSecondOffsetMs), 2000);
  }
}

void write_other_file(const std::string&, const std::string& path) {
  std::ofstream(path + ".other") << "not the zone";
}

// Whether the watch has news within two seconds.
bool watch_reports(int watch) {
  pollfd news{watch, POLLIN, 0};
  return ::poll(&news, 1, 2000) == 1;
}

// The watch wakes a clock that looks at the time once a minute; the look it then takes, in
// whatever second, reads the new zone. Other files in the zone's folder are no news.
TEST(TimeOfDay, AWatchedZoneChangeIsReadAtTheVeryNextLook) {
  struct Case {
    const char* name;
    void (*make)(const std::string& zone, const std::string& path);
    void (*change)(const std::string& zone, const std::string& path);
    bool zone_changes;
  };
  const Case cases[] = {
      {"link turned to another zone", link_zone, turn_link, true},
      {"zone file written over in place", copy_zone, copy_zone, true},
      {"another file written beside the zone's", link_zone, write_other_file, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orvelle_test::TempFolder folder;
    const std::string local_zone = folder.file("localtime");
    c.make(kFirstZone, local_zone);
    TimeZoneGuard guard((":" + local_zone).c_str());
    const int watch = os::local_zone_watch();
    ASSERT_GE(watch, 0);
    EXPECT_LE(distance_ms(time_of_day_ms(), utc_ms() + kFirstOffsetMs), 2000);
    c.change(kSecondZone, local_zone);
    ASSERT_TRUE(watch_reports(watch));
    EXPECT_EQ(os::take_local_zone_change(), c.zone_changes);
    const std::int32_t expected_offset_ms = c.zone_changes ? kSecondOffsetMs : kFirstOffsetMs;
    EXPECT_LE(distance_ms(time_of_day_ms(), utc_ms() + expected_offset_ms), 2000);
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
