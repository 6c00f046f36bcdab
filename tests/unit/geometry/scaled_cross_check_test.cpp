/*
 * Cross-checks MakeRgn at every clock size, four screen scales and five moments, with and without
 * the time box, against a shape found pixel by pixel. Each piece's outline goes through the same
 * chain of TForm1 transforms the clock uses. A pixel counts if it lies in the time box, the hub
 * disc or any piece's polygon. The rectangles from that sampling must equal the installed
 * region's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/clock_sizes.h"
#include "geometry/screen_scale.h"
#include "region/region.h"
#include "support/clock_test.h"
#include "unit/region/pixel_reference.h"

namespace {

using orvelle_test::hms;
using region::Point;
using region::Region;

// The clock's pieces at its present size and time, as point lists, placed as the tick places
// them; the pixels are then found by sampling each point, apart from the band code.
struct Piece {
  std::array<Point, 4> points;
  region::Rect bounds;
};

// The outline is rotated before it is scaled by the window width and moved to FCenter; the box
// around the four points lets the sampler skip the polygon test far from the piece.
Piece place(const TIntQuad& outline, double angle) {
  const TIntQuad q = TForm1::R_I(
      TForm1::Move(TForm1::Scale(TForm1::Rotate(TForm1::I_R(outline), angle), Form1->Width()),
                   Form1->FCenter, Form1->FCenter));
  Piece piece{{{{q.P1.x, q.P1.y}, {q.P2.x, q.P2.y}, {q.P3.x, q.P3.y}, {q.P4.x, q.P4.y}}}, {}};
  piece.bounds = {q.P1.x, q.P1.y, q.P1.x, q.P1.y};
  for (const Point& p : piece.points) {
    piece.bounds.left = std::min(piece.bounds.left, p.x);
    piece.bounds.top = std::min(piece.bounds.top, p.y);
    piece.bounds.right = std::max(piece.bounds.right, p.x);
    piece.bounds.bottom = std::max(piece.bounds.bottom, p.y);
  }
  return piece;
}

std::vector<region::Rect> sampled_clock(int hours, int minutes, int seconds) {
  std::vector<Piece> pieces;
  for (int mark = 0; mark < 12; ++mark)
    pieces.push_back(place(Form1->FHourMark, -30.0 * mark));
  // minutes / 2 is integer division before the cast: at 10:10 the hour hand turns by -305 degrees,
  // at 19:38 by -589.
  pieces.push_back(place(Form1->FHourHand, static_cast<double>(-30 * hours - minutes / 2)));
  pieces.push_back(place(Form1->FMinuteHand, -6.0 * minutes));
  if (Form1->FShowSeconds)
    pieces.push_back(place(Form1->FSecondHand, -6.0 * seconds));
  const int c = Form1->FCenter;
  const vcl::TRect box = time_box(c, c, Form1->CurrentPPI());
  // Width 137 gives 137 / 300 × 12 = 5.48, rounded to 5.
  const int radius =
      static_cast<int>(std::nearbyint(static_cast<long double>(Form1->Width()) / 300 * 12));
  const Region hub = Region::ellipse(c - radius, c - radius, c + radius, c + radius);
  const int w = Form1->Width();
  // Sampling two pixels past each edge of the window makes the comparison cover pixels just
  // outside it too; the time box is half-open, piece bounds inclusive.
  return region_test::rects_from_pixels({-2, -2, w + 2, w + 2}, [&](int x, int y) {
    if (Form1->FShowTime && x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom)
      return true;
    if (hub.contains(x, y))
      return true;
    return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& piece) {
      return x >= piece.bounds.left && x <= piece.bounds.right && y >= piece.bounds.top &&
             y <= piece.bounds.bottom &&
             region_test::polygon_covers(piece.points, region::FillMode::kWinding, x, y);
    });
  });
}

struct Moment {
  int hours, minutes, seconds;
};

class ScaledRegionCrossCheck : public orvelle_test::ClockTest,
                               public ::testing::WithParamInterface<int> {};

// Every menu size at the scale, at moments that put hands on the axes, near them and between.
TEST_P(ScaledRegionCrossCheck, ClockShapeMatchesPointSamplingOfItsPieces) {
  desktop_.set_pixels_per_inch(GetParam());
  run_clock([&] {
    for (const ClockSize& size : kClockSizes) {
      select_clock_size(*Form1, size);
      for (const Moment moment : {Moment{10, 10, 40}, Moment{3, 15, 0}, Moment{12, 0, 0},
                                  Moment{19, 38, 23}, Moment{23, 59, 59}}) {
        desktop_.set_time_of_day(hms(moment.hours, moment.minutes, moment.seconds));
        for (const bool show_time : {false, true}) {
          Form1->FShowTime = show_time;
          Form1->MakeRgn();
          // The assertion ends the body at the first mismatch, named by size, moment and box.
          ASSERT_EQ(desktop_.shape(clock_window()).rects(),
                    sampled_clock(moment.hours, moment.minutes, moment.seconds))
              << size.name << " at " << moment.hours << ":" << moment.minutes << ":"
              << moment.seconds << (show_time ? " with the time box" : "");
        }
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledRegionCrossCheck, ::testing::Values(120, 144, 168, 192),
                         [](const auto& info) {
                           // Names the scale as a percent of 96 pixels per inch: 144 gives
                           // at_150_percent.
                           return "at_" + std::to_string(info.param * 100 / 96) + "_percent";
                         });

}  // namespace
