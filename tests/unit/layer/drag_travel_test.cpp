/*
 * Checks how a dragged clock's place is worked out from two kinds of pointer report. Steps are
 * relative motions. Points are surface positions, which a compositor may read from where the press
 * happened or from where the surface now stands. Each case starts at 500,300 pressed at 60,10,
 * feeds its reports in vector order, and checks the final place and which origin the tracker
 * settled on. When steps are present they decide the place, and points only reveal the origin,
 * matched against the travel made by each point's own time.
 */
#include "vcl/drag_travel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vcl::SurfaceOrigin;

// The pointer's own motion, or its place on the surface as the compositor reports it.
struct Report {
  enum class Kind { kStep, kPoint } kind;
  // Times are 32-bit millisecond counters that wrap. In the wrap case, 4294967295 is followed by
  // 4, five ms later. The point at 5 reads 160 = 60 + 5 × 20, so all five steps count as made
  // before it.
  std::uint32_t time_ms;
  double x;
  double y;
};

Report step(std::uint32_t time_ms, double dx, double dy) {
  return {Report::Kind::kStep, time_ms, dx, dy};
}

Report point(std::uint32_t time_ms, double x, double y) {
  return {Report::Kind::kPoint, time_ms, x, y};
}

// Ten steps of (-30, +20), one every 30 ms from `first_ms`.
std::vector<Report> hand_steps(std::uint32_t first_ms) {
  std::vector<Report> reports;
  for (std::uint32_t i = 0; i < 10; ++i)
    reports.push_back(step(first_ms + 30 * i, -30, 20));
  return reports;
}

struct Drag {
  const char* name;
  SurfaceOrigin assumed;
  std::vector<Report> reports;
  vcl::TPoint dropped;
  SurfaceOrigin shown;
};

void PrintTo(const Drag& drag, std::ostream* os) {
  *os << drag.name;
}

class DragTravelTest : public ::testing::TestWithParam<Drag> {};

// Every drag starts with the clock at 500,300, pressed at its surface point 60,10.
TEST_P(DragTravelTest, ClockStandsAtItsPressPlacePlusThePointersTravel) {
  const Drag& drag = GetParam();
  vcl::DragTravel travel({500, 300}, 60, 10, drag.assumed);
  for (const Report& report : drag.reports) {
    // Reports are fed in vector order, not time order. In the case with a point stamped 45 after
    // steps up to 80, the point reads 140 = 60 + 4 × 20, the travel made by 45. That reveals the
    // press-place origin, while all eight steps still give 660.
    if (report.kind == Report::Kind::kStep)
      travel.stepped(report.time_ms, report.x, report.y);
    else
      travel.pointed(report.time_ms, report.x, report.y);
  }
  EXPECT_EQ(travel.place().x, drag.dropped.x);
  EXPECT_EQ(travel.place().y, drag.dropped.y);
  EXPECT_EQ(travel.origin(), drag.shown);
}

enum class Reading { kFromThePressPlace, kFromWhereItStands, kAStepBehind };

// Five steps of 20 pixels right, each reported on the surface as the compositor reads it.
std::vector<Report> reported_steps(Reading reading) {
  std::vector<Report> reports;
  for (int i = 1; i <= 5; ++i) {
    const auto time_ms = static_cast<std::uint32_t>(10 * i);
    reports.push_back(step(time_ms, 20, 0));
    // At i = 3 the press-place reading is 60 + 60 = 120. The standing reading stays 60, because
    // the surface followed. The reading a step behind is 80, because the surface stands one
    // 20-pixel step short. A lone step cannot tell the readings apart: in the flick case, press
    // place and a step behind both read 100, so the assumed origin stays.
    const double x = reading == Reading::kFromThePressPlace   ? 60 + 20 * i
                     : reading == Reading::kFromWhereItStands ? 60
                                                              : 80;
    reports.push_back(point(time_ms + 1, x, 10));
  }
  return reports;
}

// Takes the first list by value and appends. The StepsOutweighReports case uses it to add the
// point (60 - 300, 10 + 200), which is what a press-place reading of the steps' travel reports.
std::vector<Report> with(std::vector<Report> reports, const std::vector<Report>& more) {
  reports.insert(reports.end(), more.begin(), more.end());
  return reports;
}

// Worked cases: four steps of 0.4 add up to 1.6 and round to 2, giving 502,298, whereas rounding
// each step would give 0. Press-place jumps: the last point 260,210 minus the press 60,10 is
// 200,200, giving 700,500. Standing jumps add (50,30) + (50,100) + (100,70) = (200,200) for the
// same place.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragTravelTest,
    ::testing::Values(
        Drag{"NoMotionLeavesTheClock",
             SurfaceOrigin::kWhereStanding,
             {},
             {500, 300},
             SurfaceOrigin::kWhereStanding},
        Drag{"StepsCountTheTravel",
             SurfaceOrigin::kWhereStanding,
             hand_steps(1000),
             {200, 500},
             SurfaceOrigin::kWhereStanding},
        Drag{"FractionsOfStepsAddUpBeforeRounding",
             SurfaceOrigin::kWhereStanding,
             {step(1, 0.4, -0.4), step(2, 0.4, -0.4), step(3, 0.4, -0.4), step(4, 0.4, -0.4)},
             {502, 298},
             SurfaceOrigin::kWhereStanding},
        // A tablet jumps: no steps, only reports. Sway counts them from the press's place...
        Drag{"JumpsReadFromThePressPlace",
             SurfaceOrigin::kWherePressed,
             {point(10, 110, 40), point(20, 160, 140), point(30, 260, 210)},
             {700, 500},
             SurfaceOrigin::kWherePressed},
        // ...KWin from where the surface stands, which followed each jump.
        Drag{"JumpsReadFromWhereTheClockStands",
             SurfaceOrigin::kWhereStanding,
             {point(10, 110, 40), point(20, 110, 110), point(30, 160, 80)},
             {700, 500},
             SurfaceOrigin::kWhereStanding},
        Drag{"AJumpBackToThePressPointEndsWhereItStarted",
             SurfaceOrigin::kWherePressed,
             {point(10, 360, 410), point(20, 60, 10)},
             {500, 300},
             SurfaceOrigin::kWherePressed},
        // Reports after steps place nothing: sway's, from the press's place, would double the way.
        Drag{"StepsOutweighReports",
             SurfaceOrigin::kWhereStanding,
             with(hand_steps(1000), {point(1300, 60 - 300, 10 + 200)}),
             {200, 500},
             SurfaceOrigin::kWherePressed},
        Drag{"StepsWithReportsFromThePressPlaceShowThatOrigin",
             SurfaceOrigin::kWhereStanding,
             reported_steps(Reading::kFromThePressPlace),
             {600, 300},
             SurfaceOrigin::kWherePressed},
        Drag{"StepsWithReportsFromWhereItStandsShowThatOrigin",
             SurfaceOrigin::kWherePressed,
             reported_steps(Reading::kFromWhereItStands),
             {600, 300},
             SurfaceOrigin::kWhereStanding},
        // The compositor had not yet taken the latest place when it reported.
        Drag{"ReportsAStepBehindStillShowWhereItStands",
             SurfaceOrigin::kWherePressed,
             reported_steps(Reading::kAStepBehind),
             {600, 300},
             SurfaceOrigin::kWhereStanding},
        Drag{"AFlickTooShortToTellShowsNoOrigin",
             SurfaceOrigin::kWhereStanding,
             {step(10, 40, 0), point(11, 100, 10)},
             {540, 300},
             SurfaceOrigin::kWhereStanding},
        Drag{"AReportMeetsTheStepsMadeByItsTimeNotByItsHandling",
             SurfaceOrigin::kWhereStanding,
             {step(10, 20, 0), step(20, 20, 0), step(30, 20, 0), step(40, 20, 0), step(50, 20, 0),
              step(60, 20, 0), step(70, 20, 0), step(80, 20, 0), point(45, 140, 10)},
             {660, 300},
             SurfaceOrigin::kWherePressed},
        Drag{"TimesAcrossTheWrapCountInOrder",
             SurfaceOrigin::kWhereStanding,
             {step(4294967270U, 20, 0), step(4294967280U, 20, 0), step(4294967290U, 20, 0),
              step(4294967295U, 20, 0), step(4, 20, 0), point(5, 160, 10)},
             {600, 300},
             SurfaceOrigin::kWherePressed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
