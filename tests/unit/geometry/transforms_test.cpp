#include <gtest/gtest.h>

#include <cstdint>

#include "clock/time_split.h"
#include "clock_session.h"
#include "small_hour_marks.h"

namespace {

struct Piece {
  const char* name;
  int width;
  TIntQuad TForm1::*outline;
  double angle;
  TIntQuad expected;
};

TIntQuad place(TForm1& form, const TIntQuad& outline, double angle, int width) {
  const int center = width / 2;
  return form.R_I(
      form.Move(form.Scale(form.Rotate(form.I_R(outline), angle), width), center, center));
}

TEST(Transforms, WorkedExamplesGiveTheirPixels) {
  const Piece pieces[] = {
      {"Small minute hand at 15",
       137,
       &TForm1::FMinuteHand,
       -90,
       {{125, 67}, {125, 69}, {77, 70}, {77, 66}}},
      {"Small hour hand at 10:10",
       137,
       &TForm1::FHourHand,
       -305,
       {{30, 43}, {32, 40}, {62, 61}, {59, 65}}},
      {"Small hour hand at 22:10",
       137,
       &TForm1::FHourHand,
       -665,
       {{30, 43}, {32, 40}, {62, 61}, {59, 65}}},
      {"Small minute hand at 10",
       137,
       &TForm1::FMinuteHand,
       -60,
       {{117, 38}, {118, 41}, {77, 65}, {75, 61}}},
      {"Small second hand at 40",
       137,
       &TForm1::FSecondHand,
       -240,
       {{9, 103}, {8, 101}, {87, 55}, {89, 58}}},
      {"Huge minute hand at 0, tips on ties",
       250,
       &TForm1::FMinuteHand,
       0,
       {{122, 21}, {128, 21}, {129, 108}, {121, 108}}},
      {"Medium minute hand at 0, tip on a tie",
       174,
       &TForm1::FMinuteHand,
       0,
       {{85, 14}, {89, 14}, {90, 75}, {84, 75}}},
      {"Large hour mark at 12, top edge on a tie",
       213,
       &TForm1::FHourMark,
       0,
       {{102, 0}, {110, 0}, {110, 14}, {102, 14}}},
      {"Large second hand at 0, tail on a tie",
       213,
       &TForm1::FSecondHand,
       0,
       {{105, 0}, {107, 0}, {109, 142}, {103, 142}}},
      {"Huge minute hand at 30, residue above a tie",
       250,
       &TForm1::FMinuteHand,
       -180,
       {{128, 229}, {123, 229}, {121, 142}, {129, 142}}},
      {"Huge minute hand at 15, residue lost",
       250,
       &TForm1::FMinuteHand,
       -90,
       {{229, 122}, {229, 128}, {142, 129}, {142, 121}}},
      {"Small hour mark at 3",
       137,
       &TForm1::FHourMark,
       -90,
       {{136, 66}, {136, 70}, {127, 70}, {127, 66}}},
  };
  vcl::sim::Desktop desktop;
  run_clock(desktop, [&](TForm1& form) {
    for (const Piece& piece : pieces) {
      EXPECT_EQ(place(form, form.*piece.outline, piece.angle, piece.width), piece.expected)
          << piece.name;
    }
  });
}

TEST(Transforms, TheTwelveSmallHourMarksStandWhereTheyShould) {
  vcl::sim::Desktop desktop;
  run_clock(desktop, [&](TForm1& form) {
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(place(form, form.FHourMark, -30.0 * i, 137), kSmallHourMarks[i]) << "mark " << i;
    }
  });
}

TEST(Transforms, AfternoonHoursDrawLikeTheMorningAtEverySize) {
  vcl::sim::Desktop desktop;
  run_clock(desktop, [&](TForm1& form) {
    for (int width : {100, 137, 174, 213, 250}) {
      EXPECT_EQ(place(form, form.FHourHand, -665, width), place(form, form.FHourHand, -305, width))
          << width;
    }
  });
}

TEST(Transforms, RoundingSendsTiesToTheEvenNeighbour) {
  vcl::sim::Desktop desktop;
  run_clock(desktop, [&](TForm1& form) {
    const TRealQuad ties = {{-0.5, 14.5}, {122.5, 127.5}, {141.5, -1.5}, {0.49999999, 2.5000001}};
    const TIntQuad expected = {{0, 14}, {122, 128}, {142, -2}, {0, 3}};
    EXPECT_EQ(form.R_I(ties), expected);
  });
}

TEST(Transforms, RotationTurnsNegativeAnglesClockwise) {
  vcl::sim::Desktop desktop;
  run_clock(desktop, [&](TForm1& form) {
    const TRealPoint turned = form.RotateP({0, -125}, -90);
    EXPECT_DOUBLE_EQ(turned.x, 125);
    // The cosine of the angle keeps its residue instead of being zero.
    EXPECT_NE(turned.y, 0);
    EXPECT_NEAR(turned.y, 0, 1e-13);
  });
}

TEST(TimeSplit, DropsTheMillisecondsAndSplitsByTruncation) {
  struct Case {
    std::int32_t time;
    std::int32_t hours, minutes, seconds;
  };
  for (const Case& c : {Case{45296789, 12, 34, 56}, Case{59999, 0, 0, 59}, Case{0, 0, 0, 0},
                        Case{86399999, 23, 59, 59}}) {
    std::int32_t h = -1, m = -1, s = -1;
    MsToHMS(c.time, h, m, s);
    EXPECT_EQ(h, c.hours) << c.time;
    EXPECT_EQ(m, c.minutes) << c.time;
    EXPECT_EQ(s, c.seconds) << c.time;
  }
}

}  // namespace
