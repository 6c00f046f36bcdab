/*
 * Checks the path that turns a unit outline into window pixels: rotate by an angle in degrees,
 * scale by the window width, move to the window centre, and round to integers. The worked cases
 * pin exact pixel quads, including ones where a coordinate lands on a rounding tie or where a
 * rotation residue decides a pixel. Separate tests check the rounding rule on its own, that
 * negative angles turn clockwise, and how a millisecond time of day splits into hours, minutes and
 * seconds.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/clock_sizes.h"
#include "app/unit1.h"
#include "clock/time_split.h"
#include "geometry/outlines.h"
#include "small_hour_marks.h"

namespace {

struct Piece {
  const char* name;
  int width;
  TIntQuad outline;
  double angle;
  TIntQuad expected;
};

// Rotation happens on the real unit outline before scaling. The result is then moved and rounded
// only once, at the end. The centre is width / 2 in integer division, so 137 gives 68, 174 gives
// 87 and 250 gives 125.
TIntQuad place(const TIntQuad& outline, double angle, int width) {
  const int center = width / 2;
  return TForm1::R_I(TForm1::Move(TForm1::Scale(TForm1::Rotate(TForm1::I_R(outline), angle), width),
                                  center, center));
}

TEST(Transforms, WorkedExamplesGiveTheirPixels) {
  // Angles are minus six degrees per minute or second, and minus thirty per hour plus half a
  // degree per minute. So 10:10 gives -(300 + 5) = -305, and 22:10 gives -(660 + 5) = -665, a full
  // turn further round, with the same expected pixels.
  const Piece pieces[] = {
      {"Small minute hand at 15",
       137,
       kMinuteHandOutline,
       -90,
       {{125, 67}, {125, 69}, {77, 70}, {77, 66}}},
      {"Small hour hand at 10:10",
       137,
       kHourHandOutline,
       -305,
       {{30, 43}, {32, 40}, {62, 61}, {59, 65}}},
      {"Small hour hand at 22:10",
       137,
       kHourHandOutline,
       -665,
       {{30, 43}, {32, 40}, {62, 61}, {59, 65}}},
      {"Small minute hand at 10",
       137,
       kMinuteHandOutline,
       -60,
       {{117, 38}, {118, 41}, {77, 65}, {75, 61}}},
      {"Small second hand at 40",
       137,
       kSecondHandOutline,
       -240,
       {{9, 103}, {8, 101}, {87, 55}, {89, 58}}},
      {"Huge minute hand at 0, tips on ties",
       250,
       kMinuteHandOutline,
       0,
       {{122, 21}, {128, 21}, {129, 108}, {121, 108}}},
      {"Medium minute hand at 0, tip on a tie",
       174,
       kMinuteHandOutline,
       0,
       {{85, 14}, {89, 14}, {90, 75}, {84, 75}}},
      {"Large hour mark at 12, top edge on a tie",
       213,
       kHourMarkOutline,
       0,
       {{102, 0}, {110, 0}, {110, 14}, {102, 14}}},
      {"Large second hand at 0, tail on a tie",
       213,
       kSecondHandOutline,
       0,
       {{105, 0}, {107, 0}, {109, 142}, {103, 142}}},
      {"Huge minute hand at 30, residue above a tie",
       250,
       kMinuteHandOutline,
       -180,
       {{128, 229}, {123, 229}, {121, 142}, {129, 142}}},
      {"Huge minute hand at 15, residue lost",
       250,
       kMinuteHandOutline,
       -90,
       {{229, 122}, {229, 128}, {142, 129}, {142, 121}}},
      {"Small hour mark at 3",
       137,
       kHourMarkOutline,
       -90,
       {{136, 66}, {136, 70}, {127, 70}, {127, 66}}},
  };
  for (const Piece& piece : pieces)
    EXPECT_EQ(place(piece.outline, piece.angle, piece.width), piece.expected) << piece.name;
}

TEST(Transforms, TheTwelveSmallHourMarksStandWhereTheyShould) {
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(place(kHourMarkOutline, -30.0 * i, 137), kSmallHourMarks[i]) << "mark " << i;
}

TEST(Transforms, AfternoonHoursDrawLikeTheMorningAtEverySize) {
  // -665 and -305 differ by exactly 360 degrees. At every listed size, the floating error of the
  // extra turn must never move a pixel.
  for (const ClockSize& size : kClockSizes) {
    EXPECT_EQ(place(kHourHandOutline, -665, size.pixels),
              place(kHourHandOutline, -305, size.pixels))
        << size.name;
  }
}

TEST(Transforms, RoundingSendsTiesToTheEvenNeighbour) {
  // Exact halves go to the even integer: -0.5 to 0, 14.5 to 14, 127.5 to 128 and -1.5 to -2.
  // Values just off a tie round to the nearer integer: 0.49999999 to 0 and 2.5000001 to 3.
  const TRealQuad ties = {{-0.5, 14.5}, {122.5, 127.5}, {141.5, -1.5}, {0.49999999, 2.5000001}};
  const TIntQuad expected = {{0, 14}, {122, 128}, {142, -2}, {0, 3}};
  EXPECT_EQ(TForm1::R_I(ties), expected);
}

TEST(Transforms, RotationTurnsNegativeAnglesClockwise) {
  const TRealPoint turned = TForm1::RotateP({0, -125}, -90);
  // Straight up, (0, -125), turned by -90 lands at (125, 0) on the right, as a hand going from 12
  // to 3.
  EXPECT_DOUBLE_EQ(turned.x, 125);
  // The cosine of the angle keeps its residue instead of being zero.
  EXPECT_NE(turned.y, 0);
  EXPECT_NEAR(turned.y, 0, 1e-13);
}

TEST(TimeSplit, DropsTheMillisecondsAndSplitsByTruncation) {
  struct Case {
    std::int32_t time;
    std::int32_t hours, minutes, seconds;
  };
  // 45296789 ms holds 45296 whole seconds. Taking 12 hours (43200 s) leaves 2096, which is 34
  // minutes (2040 s) and 56 seconds. 86399999 is the last millisecond of a day.
  for (const Case& c : {Case{45296789, 12, 34, 56}, Case{59999, 0, 0, 59}, Case{0, 0, 0, 0},
                        Case{86399999, 23, 59, 59}}) {
    // The outputs start at -1, so an output that MsToHMS never writes fails the check.
    std::int32_t h = -1, m = -1, s = -1;
    MsToHMS(c.time, h, m, s);
    EXPECT_EQ(h, c.hours) << c.time;
    EXPECT_EQ(m, c.minutes) << c.time;
    EXPECT_EQ(s, c.seconds) << c.time;
  }
}

}  // namespace
