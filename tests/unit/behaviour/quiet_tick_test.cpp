#include <string>
#include <vector>

#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

// What the clock shows at one moment: its region and every pixel of its window.
struct Picture {
  std::vector<region::Rect> region;
  std::vector<vcl::TColor> pixels;

  bool operator==(const Picture&) const = default;
};

struct Switches {
  const char* name;
  bool show_seconds;
  bool show_time;
};

class QuietTickTest : public ClockTest, public ::testing::WithParamInterface<Switches> {
 protected:
  void use(const Switches& switches) {
    write_config(std::string("Orvelle config file.\r\nShowSeconds ") +
                 (switches.show_seconds ? "1" : "0") + "\r\nShowTime " +
                 (switches.show_time ? "1" : "0") + "\r\n");
  }

  // An hour from 10:10:40.500, the picture read once a second. With `every_second` the ticks the
  // clock lets fall away are run anyway, at the middle of each second.
  std::vector<Picture> hour_of_pictures(bool every_second) {
    desktop_.set_time_of_day(hms(10, 10, 40, 500));
    std::vector<Picture> pictures;
    run_clock([&] {
      for (int second = 0; second < 3600; ++second) {
        desktop_.advance(1000);
        if (every_second)
          desktop_.tick();
        pictures.push_back({desktop_.shape(clock_window()).rects(), clock_window().pixels});
      }
    });
    return pictures;
  }
};

TEST_P(QuietTickTest, QuietTicksShowWhatATickEverySecondShows) {
  use(GetParam());
  const std::vector<Picture> every_second = hour_of_pictures(true);
  const std::vector<Picture> quiet = hour_of_pictures(false);
  ASSERT_EQ(quiet.size(), every_second.size());
  for (std::size_t second = 0; second < quiet.size(); ++second) {
    ASSERT_TRUE(quiet[second] == every_second[second]) << "at second " << second + 1;
  }
}

// The ticks that rebuild or redraw leave a trace in the event log: count the time box's drawing,
// which every tick does once.
TEST_P(QuietTickTest, TheClockTicksOncePerChangeOfTheShownTime) {
  const Switches& switches = GetParam();
  use(switches);
  desktop_.set_time_of_day(hms(10, 10, 40, 500));
  run_clock([&] {
    warm_up();
    int ticks = 0;
    desktop_.set_event_hook([&](const std::string& event) {
      ticks += event.starts_with("text 50 60") || event == "fill 50 60 86 76 FF0000";
    });
    desktop_.advance(3'600'000);
    // Every other fill or text of the box belongs to a paint request after a rebuild.
    const int rebuilds = count_events("region");
    EXPECT_EQ(ticks - rebuilds, switches.show_seconds ? 3600 : 60);
  });
}

INSTANTIATE_TEST_SUITE_P(Switches, QuietTickTest,
                         ::testing::Values(Switches{"SecondHandAndTimeBox", true, true},
                                           Switches{"SecondHandOnly", true, false},
                                           Switches{"TimeBoxOnly", false, true},
                                           Switches{"Neither", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the wall-clock time of every tick that rebuilt the shape.
class TickTimes : public ClockTest {
 protected:
  void record_rebuilds() {
    desktop_.set_event_hook([this](const std::string& event) {
      if (event == "region")
        rebuilds_.push_back(desktop_.time_of_day());
    });
  }

  std::vector<std::int32_t> rebuilds_;
};

TEST_F(TickTimes, TurningTheSecondHandOnBringsTicksEverySecondBackAtOnce) {
  write_config("Orvelle config file.\r\nShowSeconds 0\r\n");
  run_clock([&] {
    warm_up();
    desktop_.advance(10'000);
    choose(Form1->Showseconds1);
    record_rebuilds();
    desktop_.advance(2'000);
    EXPECT_EQ(rebuilds_, (std::vector<std::int32_t>{hms(10, 10, 51, 3), hms(10, 10, 52, 3)}));
  });
}

TEST_F(TickTimes, TurningTheSecondHandOffQuietensTheTicksAfterTheNextOne) {
  run_clock([&] {
    warm_up();
    choose(Form1->Showseconds1);
    desktop_.clear_events();
    desktop_.advance(70'000);
    // The one tick left in the old rhythm and the turn of the minute, nothing in between.
    EXPECT_EQ(count_events("fill 50 60 86 76 FF0000"), 2 + 1);
  });
}

struct TimeChange {
  const char* name;
  bool show_seconds;
  std::int32_t new_time;
};

class TimeChangeTest : public TickTimes, public ::testing::WithParamInterface<TimeChange> {};

// A new system time (set by hand, or a machine waking up) is shown at once, not at the tick that
// was planned for the old time, and the ticks after it fall on the new time's whole seconds.
TEST_P(TimeChangeTest, ANewSystemTimeIsShownAtOnce) {
  const TimeChange& change = GetParam();
  if (!change.show_seconds)
    write_config("Orvelle config file.\r\nShowSeconds 0\r\n");
  run_clock([&] {
    warm_up();
    desktop_.advance(5'000);
    record_rebuilds();
    desktop_.change_system_time(change.new_time);
    ASSERT_EQ(rebuilds_, std::vector<std::int32_t>{change.new_time});
    EXPECT_EQ(Form1->FLastHour, change.new_time / 3'600'000);
    EXPECT_EQ(Form1->FLastMinute, change.new_time / 60'000 % 60);
    rebuilds_.clear();
    desktop_.advance(60'000);
    const std::int32_t next_minute = (change.new_time / 60'000 + 1) * 60'000 + 3;
    ASSERT_FALSE(rebuilds_.empty());
    EXPECT_EQ(rebuilds_.front(),
              change.show_seconds ? (change.new_time / 1000 + 1) * 1000 + 3 : next_minute);
    EXPECT_EQ(rebuilds_.size(), change.show_seconds ? 60u : 1u);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TimeChangeTest,
    ::testing::Values(TimeChange{"SetForward", true, hms(14, 20, 7, 250)},
                      TimeChange{"SetBack", true, hms(9, 59, 30, 900)},
                      TimeChange{"SetForwardWithoutSecondHand", false, hms(14, 20, 7, 250)},
                      TimeChange{"SetBackWithoutSecondHand", false, hms(9, 59, 30, 900)},
                      TimeChange{"WakeUpAnHourLaterWithoutSecondHand", false,
                                 hms(11, 10, 45, 500)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvelle_test
