#include <string>
#include <vector>

#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

using TickTest = ClockTest;

using Events = std::vector<std::string>;

// Ticks 1 and 2 rebuild; tick 3 paints the face first, then rebuilds, then draws the box; the
// rebuild's own paint request follows each tick. A fourth tick at the same time only draws the box.
TEST_F(TickTest, WarmUpTicksRebuildAndTheThirdPaintsTheFaceFirst) {
  run_clock([&] {
    const Events rebuild = {"region", "fill 50 60 86 76 FF0000", "paint", "fill 0 0 137 137 FF0000",
                            "fill 50 60 86 76 FF0000"};
    const Events third = {"fill 0 0 137 137 FF0000",
                          "fill 50 60 86 76 FF0000",
                          "region",
                          "fill 50 60 86 76 FF0000",
                          "paint",
                          "fill 0 0 137 137 FF0000",
                          "fill 50 60 86 76 FF0000"};
    const Events box_only = {"fill 50 60 86 76 FF0000"};
    const Events* expected[] = {&rebuild, &rebuild, &third, &box_only};
    for (const Events* tick : expected) {
      desktop_.clear_events();
      desktop_.tick();
      EXPECT_EQ(desktop_.events(), *tick);
    }
    EXPECT_EQ(Form1->FRefreshCount, 0);
  });
}

TEST_F(TickTest, WarmUpTicksRecordTheTimeTheyBuilt) {
  run_clock([&] {
    tick_at(hms(10, 11, 5, 200));
    EXPECT_EQ(Form1->FRefreshCount, 2);
    EXPECT_EQ(Form1->FLastHour, 10);
    EXPECT_EQ(Form1->FLastMinute, 11);
    EXPECT_EQ(Form1->FLastSecond, 5);
  });
}

struct TimeStep {
  const char* name;
  bool show_seconds;
  std::int32_t before;
  std::int32_t after;
  bool rebuilds;
};

class ShownTimeTest : public ClockTest, public ::testing::WithParamInterface<TimeStep> {};

// After the warm-up a tick rebuilds only when the hands it shows would move.
TEST_P(ShownTimeTest, TickRebuildsOnlyWhenTheShownTimeChanged) {
  const TimeStep& step = GetParam();
  if (!step.show_seconds)
    write_config("Orvelle config file.\r\nShowSeconds 0\r\n");
  desktop_.set_time_of_day(step.before);
  run_clock([&] {
    warm_up();
    tick_at(step.after);
    EXPECT_EQ(count_events("region"), step.rebuilds ? 1 : 0);
    EXPECT_EQ(count_events("fill 50 60 86 76 FF0000"), step.rebuilds ? 2 : 1);
    const std::int32_t built = step.rebuilds ? step.after : step.before;
    EXPECT_EQ(Form1->FLastHour, built / 3'600'000);
    EXPECT_EQ(Form1->FLastMinute, built / 60'000 % 60);
    EXPECT_EQ(Form1->FLastSecond, built / 1000 % 60);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShownTimeTest,
    ::testing::Values(
        TimeStep{"SameSecond", true, hms(10, 0, 0, 100), hms(10, 0, 0, 900), false},
        TimeStep{"NextSecond", true, hms(10, 0, 0, 900), hms(10, 0, 1, 0), true},
        TimeStep{"SkippedSecond", true, hms(10, 0, 0, 995), hms(10, 0, 2, 10), true},
        TimeStep{"ClockSetBackASecond", true, hms(10, 0, 5), hms(10, 0, 4), true},
        TimeStep{"Midnight", true, hms(23, 59, 59, 999), hms(0, 0, 0), true},
        TimeStep{"NewSecondWithoutSecondHand", false, hms(10, 0, 0), hms(10, 0, 59), false},
        TimeStep{"NewMinuteWithoutSecondHand", false, hms(10, 0, 59), hms(10, 1, 0), true},
        TimeStep{"NewHourSameMinuteWithoutSecondHand", false, hms(10, 5, 0), hms(11, 5, 0), true},
        TimeStep{"ClockSetBackWithoutSecondHand", false, hms(10, 5, 0), hms(10, 4, 0), true},
        TimeStep{"MidnightWithoutSecondHand", false, hms(23, 59, 30), hms(0, 0, 30), true}),
    [](const auto& info) { return std::string(info.param.name); });

// A minute of ticks, one a second, across the turn of a minute, with the second hand hidden.
TEST_F(TickTest, WithoutSecondHandOnlyTheFirstTickOfANewMinuteRebuilds) {
  write_config("Orvelle config file.\r\nShowSeconds 0\r\n");
  desktop_.set_time_of_day(hms(10, 0, 30, 500));
  run_clock([&] {
    warm_up();
    std::vector<std::int32_t> rebuilt_at;
    desktop_.set_event_hook([&](const std::string& event) {
      if (event == "region")
        rebuilt_at.push_back(desktop_.time_of_day() / 1000);
    });
    for (int second = 0; second < 60; ++second)
      desktop_.advance(1000);
    EXPECT_EQ(rebuilt_at, (std::vector<std::int32_t>{hms(10, 1, 0) / 1000}));
  });
}

struct StartFraction {
  const char* name;
  int ms;
};

class FirstTickTest : public ClockTest, public ::testing::WithParamInterface<StartFraction> {};

// The window shows the second it was made in; the first tick moves the hand on by one, never
// by two, whatever part of that second is left.
TEST_P(FirstTickTest, FirstTickMovesTheSecondHandByOne) {
  const std::int32_t start = hms(10, 10, 40, GetParam().ms);
  desktop_.set_time_of_day(start);
  std::vector<std::int32_t> built_at;
  run_clock([&] {
    EXPECT_EQ(Form1->FLastSecond, 40);
    desktop_.set_event_hook([&](const std::string& event) {
      if (event == "region")
        built_at.push_back(desktop_.time_of_day());
    });
    desktop_.advance(2'000);
  });
  ASSERT_FALSE(built_at.empty());
  EXPECT_EQ(built_at.front() / 1000 % 60, 41);
}

INSTANTIATE_TEST_SUITE_P(
    Fractions, FirstTickTest,
    ::testing::Values(StartFraction{"OnTheWholeSecond", 0}, StartFraction{"EarlyInTheSecond", 1},
                      StartFraction{"FirstHalf", 300}, StartFraction{"JustBeforeTheHalf", 499},
                      StartFraction{"OnTheHalf", 500}, StartFraction{"JustAfterTheHalf", 501},
                      StartFraction{"SecondHalf", 700}, StartFraction{"LastMillisecond", 999}),
    [](const auto& info) { return std::string(info.param.name); });

// The command rebuilds the region itself; the next tick compares with the new switch.
TEST_F(TickTest, SwitchingTheSecondHandOffTakesEffectAtTheNextTick) {
  run_clock([&] {
    warm_up();
    choose(Form1->Showseconds1);
    desktop_.clear_events();
    tick_at(hms(10, 10, 41, 500));
    EXPECT_EQ(count_events("region"), 0);
    choose(Form1->Showseconds1);
    desktop_.clear_events();
    tick_at(hms(10, 10, 42, 500));
    EXPECT_EQ(count_events("region"), 1);
  });
}

}  // namespace
}  // namespace orvelle_test
