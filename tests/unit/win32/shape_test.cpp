/*
 * Checks that the window region the clock installs matches the one the test expects, for every
 * clock size, each of eight moments and all four on/off pairs of the seconds hand and the time
 * box. For each case the expected shape is rebuilt by feeding the form's own outlines through the
 * form's own transform chain and into the test's region engine. It is compared with the region
 * read back from the real window after `MakeRgn`. `all_cases` fixes the order of the parameters,
 * and `case_name` gives each case a readable test name.
 */
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/clock_sizes.h"
#include "clock/time_split.h"
#include "region_readback.h"
#include "support/time_of_day.h"
#include "win32_desktop.h"

namespace region {

// gtest finds this printer in `Rect`'s own namespace and uses it in failure output, so a
// mismatched rectangle prints as left, top, right and bottom.
void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom;
}

}  // namespace region

namespace {

// The hub disc's radius at each size, in the order of the sizes' table.
constexpr std::array<int, kClockSizes.size()> kHubRadii{4, 5, 7, 9, 10};

// Ties each entry of `kClockSizes` to the hub radius at the same index of `kHubRadii`, so both
// arrays must stay in the same order.
struct Size {
  const ClockSize* clock_size;
  int hub_radius;
};

struct Moment {
  const char* name;
  std::int32_t ms;
};

using orvelle_test::hms;

constexpr std::array<Moment, 8> kMoments{{{"TenPastTen", hms(10, 10, 40)},
                                          {"Midnight", hms(0, 0, 0)},
                                          {"Noon", hms(12, 0, 0)},
                                          {"QuarterPastThree", hms(15, 15, 30)},
                                          {"LastSecondOfTheDay", hms(23, 59, 59, 999)},
                                          {"HalfPastSix", hms(6, 30, 15)},
                                          {"QuarterToNine", hms(20, 45, 45)},
                                          {"TwentyPastFour", hms(4, 20, 5)}}};

struct Switches {
  bool show_seconds;
  bool show_time;
};

struct ShapeCase {
  Size size;
  Moment moment;
  Switches switches;
};

// Sets size and switches as the menu commands do, without writing the settings.
void apply(TForm1& form, const ShapeCase& shape) {
  // Both the menu item's check and the form's field are set for each switch, so the menu and the
  // field never disagree during the test.
  select_clock_size(form, *shape.size.clock_size);
  form.Showseconds1->SetChecked(shape.switches.show_seconds);
  form.FShowSeconds = shape.switches.show_seconds;
  form.Showtime1->SetChecked(shape.switches.show_time);
  form.FShowTime = shape.switches.show_time;
}

// The clock's shape built on our own engine from the clock's own outlines and transforms.
region::Region expected_shape(TForm1& form, const ShapeCase& shape) {
  const int width = shape.size.clock_size->pixels;
  const int center = width / 2;
  std::int32_t hours, minutes, seconds;
  MsToHMS(shape.moment.ms, hours, minutes, seconds);
  // Each outline runs through `I_R`, `Rotate` by the angle, `Scale` to the width and `Move` to the
  // centre, then back through `R_I` and `I_P` to integer corners. The corners are filled with the
  // winding rule.
  auto piece = [&](const TIntQuad& outline, double angle) {
    const TPointArray corners = form.I_P(form.R_I(
        form.Move(form.Scale(form.Rotate(form.I_R(outline), angle), width), center, center)));
    std::vector<region::Point> points;
    for (const auto& corner : corners)
      points.push_back({corner.x, corner.y});
    return region::Region::polygon(points, region::FillMode::kWinding);
  };
  region::Region result;
  for (int mark = 0; mark < 12; ++mark)
    result.unite(piece(form.FHourMark, -30.0 * mark));
  // Integer arithmetic is used here. At 10:10:40 this gives -30*10 - 10/2 = -305 degrees. The
  // minute hand ignores the seconds.
  result.unite(piece(form.FHourHand, -30 * hours - minutes / 2));
  result.unite(piece(form.FMinuteHand, -6.0 * minutes));
  if (shape.switches.show_seconds)
    result.unite(piece(form.FSecondHand, -6.0 * seconds));
  // The time box is 36 pixels wide and 16 high, centred on the clock.
  if (shape.switches.show_time)
    result.unite(region::Region::rectangle(center - 18, center - 8, center + 18, center + 8));
  const int r = shape.size.hub_radius;
  // The hub is a disc of diameter 2r, drawn last and centred.
  result.unite(region::Region::ellipse(center - r, center - r, center + r, center + r));
  return result;
}

// The loops run size, then moment, then seconds (on first), then time box (off first). This
// nesting fixes the index of each parameter.
std::vector<ShapeCase> all_cases() {
  std::vector<ShapeCase> cases;
  for (std::size_t i = 0; i < kClockSizes.size(); ++i) {
    const Size size{&kClockSizes[i], kHubRadii[i]};
    for (const auto& moment : kMoments) {
      for (bool show_seconds : {true, false}) {
        for (bool show_time : {false, true})
          cases.push_back({size, moment, {show_seconds, show_time}});
      }
    }
  }
  return cases;
}

// An example name is the size's name followed by "AtNoonWithoutSecondsAndTimeBox". gtest requires
// every name to be unique and made only of letters, digits and underscores, so size names must be
// the same.
std::string case_name(const testing::TestParamInfo<ShapeCase>& info) {
  const ShapeCase& shape = info.param;
  return std::string(shape.size.clock_size->name) + "At" + shape.moment.name +
         (shape.switches.show_seconds ? "WithSeconds" : "WithoutSeconds") +
         (shape.switches.show_time ? "AndTimeBox" : "");
}

class InstalledShape : public Win32Desktop, public testing::WithParamInterface<ShapeCase> {};

TEST_P(InstalledShape, EqualsTheEnginesRegionRectangleForRectangle) {
  const ShapeCase& shape = GetParam();
  apply(form(), shape);
  // The clock reads its time through the source that `Win32Desktop` installs, so `MakeRgn` places
  // the hands at this moment.
  set_time(shape.moment.ms);
  form().MakeRgn();
  const region::Region installed = installed_region(reinterpret_cast<::HWND>(form().Handle()));
  EXPECT_EQ(installed.rects(), expected_shape(form(), shape).rects());
}

INSTANTIATE_TEST_SUITE_P(EverySizeTimeAndSwitch, InstalledShape, testing::ValuesIn(all_cases()),
                         case_name);

}  // namespace
