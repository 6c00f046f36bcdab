#include <cerrno>
#include <optional>
#include <string>

#include "support/clock_test.h"
#include "vcl/monitors.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

vcl::Monitor monitor(int left, int top, int width, int height, bool primary = false) {
  const vcl::TRect bounds{left, top, left + width, top + height};
  return {.bounds = bounds, .work_area = bounds, .primary = primary};
}

const vcl::MonitorLayout kOneMonitor = {monitor(0, 0, 1024, 768, true)};
// The primary at 0,0 and a second monitor to its right.
const vcl::MonitorLayout kRightMonitor = {monitor(0, 0, 1920, 1080, true),
                                          monitor(1920, 0, 1280, 1024)};
// As X11 lays it out: the leftmost monitor at 0,0 is not the primary one.
const vcl::MonitorLayout kLeftOfPrimary = {monitor(0, 0, 1280, 1024),
                                           monitor(1280, 0, 1920, 1080, true)};
// As Windows lays it out: the primary at 0,0, the monitor left of it at negative coordinates.
const vcl::MonitorLayout kLeftAtNegative = {monitor(0, 0, 1920, 1080, true),
                                            monitor(-1280, 0, 1280, 1024)};
const vcl::MonitorLayout kAbove = {monitor(0, 0, 1920, 1080, true), monitor(0, -1080, 1920, 1080)};
// No monitor says it is the primary one: the one at 0,0 stands for it.
const vcl::MonitorLayout kNoPrimary = {monitor(-1280, 0, 1280, 1024), monitor(0, 0, 1920, 1080)};
// A panel along the top and one along the right take part of the primary monitor.
const vcl::MonitorLayout kPanels = {
    {.bounds = {0, 0, 1024, 768}, .work_area = {0, 24, 990, 768}, .primary = true}};

struct PlaceCase {
  const char* name;
  vcl::MonitorLayout layout;
  std::optional<std::string> lines;  // the settings after the header; nullopt: no file
  int left;
  int top;
};

class MonitorPlaceTest : public ClockTest, public ::testing::WithParamInterface<PlaceCase> {};

// A Small clock is 137 pixels square: a quarter of it is 4692.25 pixels, so a strip of 35 columns
// or rows shows enough and one of 34 does not.
TEST_P(MonitorPlaceTest, StartPutsTheClockWhereItIsSavedOrAtTheDefaultPlace) {
  const PlaceCase& row = GetParam();
  desktop_.set_monitors(row.layout);
  if (row.lines)
    write_config("Orvelle config file.\r\n" + *row.lines);
  run_clock([&] {
    EXPECT_EQ(Form1->Left(), row.left);
    EXPECT_EQ(Form1->Top(), row.top);
    EXPECT_EQ(clock_window().left, row.left);
    EXPECT_EQ(clock_window().top, row.top);
    EXPECT_TRUE(desktop_.message_boxes().empty());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorPlaceTest,
    ::testing::Values(
        PlaceCase{"FreshClockOnOneMonitor", kOneMonitor, std::nullopt, 887, 0},
        PlaceCase{"SavedOnOneMonitor", kOneMonitor, "OffX 10\r\nOffY 20\r\n", 10, 20},
        PlaceCase{"FreshClockBesideARightMonitor", kRightMonitor, std::nullopt, 1783, 0},
        PlaceCase{"SavedOnTheRightMonitor", kRightMonitor, "OffX 2500\r\nOffY 300\r\n", 2500, 300},
        PlaceCase{"FreshClockOnAPrimaryThatIsNotLeftmost", kLeftOfPrimary, std::nullopt, 3063, 0},
        PlaceCase{"SavedLeftOfAPrimaryThatIsNotLeftmost", kLeftOfPrimary,
                  "OffX 100\r\nOffY 100\r\n", 100, 100},
        PlaceCase{"SavedOnThePrimaryRightOfAnother", kLeftOfPrimary, "OffX 2000\r\nOffY 40\r\n",
                  2000, 40},
        PlaceCase{"SavedAtNegativeCoordinates", kLeftAtNegative, "OffX -1000\r\nOffY 200\r\n",
                  -1000, 200},
        PlaceCase{"SavedOnAMonitorAbove", kAbove, "OffX 500\r\nOffY -900\r\n", 500, -900},
        PlaceCase{"FreshClockWithoutAPrimaryGoesToTheMonitorAtTheOrigin", kNoPrimary, std::nullopt,
                  1783, 0},
        PlaceCase{"FreshClockInsideThePanels", kPanels, std::nullopt, 853, 24},
        PlaceCase{"SavedOffEveryMonitor", kRightMonitor, "OffX 5000\r\nOffY 100\r\n", 1783, 0},
        PlaceCase{"SavedInTheGapBelowTheSmallerMonitor", kRightMonitor,
                  "OffX 2500\r\nOffY 1040\r\n", 1783, 0},
        PlaceCase{"ValueEqualToTheWidth", kOneMonitor, "OffX 1024\r\nOffY 20\r\n", 887, 0},
        PlaceCase{"ValueEqualToTheHeight", kOneMonitor, "OffX 10\r\nOffY 768\r\n", 887, 0},
        PlaceCase{"JustOverAQuarterShowsAtTheRight", kOneMonitor, "OffX 989\r\n", 989, 0},
        PlaceCase{"JustUnderAQuarterShowsAtTheRight", kOneMonitor, "OffX 990\r\n", 887, 0},
        PlaceCase{"JustOverAQuarterShowsAtTheLeft", kOneMonitor, "OffX -102\r\n", -102, 0},
        PlaceCase{"JustUnderAQuarterShowsAtTheLeft", kOneMonitor, "OffX -103\r\n", 887, 0},
        PlaceCase{"JustOverAQuarterShowsAtTheBottom", kOneMonitor, "OffY 733\r\n", 887, 733},
        PlaceCase{"JustUnderAQuarterShowsAtTheBottom", kOneMonitor, "OffY 734\r\n", 887, 0},
        // A Tiny clock's quarter is 25 whole columns or rows: exactly a quarter is enough. A
        // place skipped whole takes the default corner of the clock's own size.
        PlaceCase{"ExactlyAQuarterShowsAtTheRight", kOneMonitor, "Size Tiny\r\nOffX 999\r\n", 999,
                  0},
        PlaceCase{"OneColumnUnderAQuarterAtTheRight", kOneMonitor, "Size Tiny\r\nOffX 1000\r\n",
                  924, 0},
        PlaceCase{"ExactlyAQuarterShowsAtTheTop", kOneMonitor, "Size Tiny\r\nOffY -75\r\n", 887,
                  -75},
        PlaceCase{"OneRowUnderAQuarterAtTheTop", kOneMonitor, "Size Tiny\r\nOffY -76\r\n", 924, 0},
        // Panels take none of the monitor from the clock: what it shows is counted on the whole
        // monitor, where a quarter shows though less of it lies inside the work area.
        PlaceCase{"UnderTheRightPanelCountsTheMonitor", kPanels, "OffX 970\r\nOffY 300\r\n", 970,
                  300},
        PlaceCase{"UnderTheTopPanelCountsTheMonitor", kPanels, "OffX 100\r\nOffY -100\r\n", 100,
                  -100},
        // The place is judged at the size the clock ends up with, wherever the Size line stands:
        // 54 columns are enough of a Small clock and too little of a Huge one.
        PlaceCase{"SizeAfterThePlaceDecides", kOneMonitor, "OffX 970\r\nSize Huge\r\n", 774, 0},
        PlaceCase{"SizeBeforeThePlaceDecides", kOneMonitor, "Size Huge\r\nOffX 970\r\n", 774, 0},
        PlaceCase{"SmallClockKeepsThatPlace", kOneMonitor, "OffX 970\r\n", 970, 0},
        // The seed's rule still holds: the default corner is the Small clock's, and a larger
        // one grows to the right and downwards from it.
        PlaceCase{"DefaultCornerIsTheSmallClocks", kOneMonitor, "Size Huge\r\n", 887, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutChangeCase {
  const char* name;
  vcl::MonitorLayout before;
  std::string lines;
  vcl::MonitorLayout after;
  int left;
  int top;
  std::string size = "Small";
};

class MonitorChangeTest : public ClockTest,
                          public ::testing::WithParamInterface<LayoutChangeCase> {};

// The clock moves only where too little of it shows; the file learns the new place at the next
// save, as with any move.
TEST_P(MonitorChangeTest, ClockLeftOutOfReachComesBackAndIsSavedAtTheNextCommand) {
  const LayoutChangeCase& row = GetParam();
  desktop_.set_monitors(row.before);
  const std::string file = "Orvelle config file.\r\n" + row.lines;
  write_config(file);
  run_clock([&] {
    desktop_.change_monitors(row.after);
    EXPECT_EQ(Form1->Left(), row.left);
    EXPECT_EQ(Form1->Top(), row.top);
    EXPECT_EQ(clock_window().left, row.left);
    EXPECT_EQ(clock_window().top, row.top);
    EXPECT_EQ(read_config(), file);
    choose(Form1->Showtime1);
  });
  EXPECT_EQ(
      read_config(),
      (Settings{.left = row.left, .top = row.top, .show_time = true, .size = row.size}.bytes()));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MonitorChangeTest,
    ::testing::Values(
        LayoutChangeCase{"RightMonitorRemoved",
                         kRightMonitor,
                         "OffX 2500\r\nOffY 300\r\n",
                         {monitor(0, 0, 1920, 1080, true)},
                         1783,
                         300},
        LayoutChangeCase{"MonitorBelowTheClockRemoved",
                         kAbove,
                         "OffX 500\r\nOffY 1000\r\n",
                         {monitor(0, -1080, 1920, 1080, true)},
                         500,
                         -137},
        LayoutChangeCase{"ResolutionLowered",
                         kOneMonitor,
                         "OffX 887\r\nOffY 600\r\n",
                         {monitor(0, 0, 800, 600, true)},
                         663,
                         463},
        LayoutChangeCase{"JustUnderAQuarterLeftShowing",
                         kRightMonitor,
                         "OffX 1886\r\nOffY 300\r\n",
                         {monitor(0, 0, 1920, 1080, true)},
                         1783,
                         300},
        LayoutChangeCase{"JustOverAQuarterLeftShowingStays",
                         kRightMonitor,
                         "OffX 1885\r\nOffY 300\r\n",
                         {monitor(0, 0, 1920, 1080, true)},
                         1885,
                         300},
        LayoutChangeCase{"ExactlyAQuarterLeftShowingStays",
                         kRightMonitor,
                         "Size Tiny\r\nOffX 1895\r\nOffY 300\r\n",
                         {monitor(0, 0, 1920, 1080, true)},
                         1895,
                         300,
                         "Tiny"},
        LayoutChangeCase{"OneColumnUnderAQuarterComesBack",
                         kRightMonitor,
                         "Size Tiny\r\nOffX 1896\r\nOffY 300\r\n",
                         {monitor(0, 0, 1920, 1080, true)},
                         1820,
                         300,
                         "Tiny"},
        LayoutChangeCase{
            "UnderAPanelOfTheRemainingMonitorStays",
            kRightMonitor,
            "OffX 1870\r\nOffY 300\r\n",
            {{.bounds = {0, 0, 1920, 1080}, .work_area = {0, 24, 1890, 1080}, .primary = true}},
            1870,
            300},
        LayoutChangeCase{"StillOnAnotherMonitorStays",
                         kRightMonitor,
                         "OffX 100\r\nOffY 300\r\n",
                         {monitor(0, 0, 1280, 1024, true)},
                         100,
                         300},
        LayoutChangeCase{
            "ComesBackInsideThePanels",
            kRightMonitor,
            "OffX 2500\r\nOffY 10\r\n",
            {{.bounds = {0, 0, 1920, 1080}, .work_area = {0, 24, 1890, 1080}, .primary = true}},
            1753,
            24}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResizeCase {
  const char* name;
  vcl::MonitorLayout layout;
  std::string lines;
  vcl::TMenuItem* TForm1::*item;
  std::string size;
  int left;
  int top;
};

class MonitorResizeTest : public ClockTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(MonitorResizeTest, NewSizeStaysWhollyOnTheClocksMonitorAndIsSavedWhereItStands) {
  const ResizeCase& row = GetParam();
  desktop_.set_monitors(row.layout);
  write_config("Orvelle config file.\r\n" + row.lines);
  run_clock([&] {
    choose(Form1->*row.item);
    EXPECT_EQ(Form1->Left(), row.left);
    EXPECT_EQ(Form1->Top(), row.top);
    EXPECT_EQ(clock_window().left, row.left);
    EXPECT_EQ(clock_window().top, row.top);
  });
  EXPECT_EQ(read_config(), (Settings{.left = row.left, .top = row.top, .size = row.size}.bytes()));
}

// The primary at 0,0 with a panel along its top and one along its right.
const vcl::MonitorLayout kPanelsBesideARightMonitor = {
    {.bounds = {0, 0, 1920, 1080}, .work_area = {0, 24, 1890, 1080}, .primary = true},
    monitor(1920, 0, 1280, 1024)};

INSTANTIATE_TEST_SUITE_P(
    Sizes, MonitorResizeTest,
    ::testing::Values(ResizeCase{"FittingClockKeepsItsCorner", kOneMonitor,
                                 "OffX 100\r\nOffY 100\r\n", &TForm1::Huge1, "Huge", 100, 100},
                      ResizeCase{"GrowsFromTheTopLeftCorner", kOneMonitor, "OffX 0\r\nOffY 0\r\n",
                                 &TForm1::Huge1, "Huge", 0, 0},
                      ResizeCase{"GrowsFromTheTopRightCorner", kOneMonitor,
                                 "OffX 887\r\nOffY 0\r\n", &TForm1::Large1, "Large", 811, 0},
                      ResizeCase{"GrowsFromTheBottomRightCorner", kOneMonitor,
                                 "OffX 887\r\nOffY 631\r\n", &TForm1::Large1, "Large", 811, 555},
                      ResizeCase{"GrowsFromTheBottomLeftCorner", kOneMonitor,
                                 "OffX 0\r\nOffY 631\r\n", &TForm1::Large1, "Large", 0, 555},
                      ResizeCase{"NearTheRightEdgeMovesOnlyLeft", kOneMonitor,
                                 "OffX 800\r\nOffY 300\r\n", &TForm1::Huge1, "Huge", 774, 300},
                      ResizeCase{"ShrinkingInACornerKeepsItsCorner", kOneMonitor,
                                 "Size Huge\r\nOffX 774\r\nOffY 518\r\n", &TForm1::Tiny1, "Tiny",
                                 774, 518},
                      // A clock the user left partly off the edge comes wholly on when it grows,
                      // and keeps its corner when it grows no further out.
                      ResizeCase{"PartlyOffTheEdgeGrowingComesWhollyOn", kOneMonitor,
                                 "OffX 950\r\nOffY 10\r\n", &TForm1::Medium1, "Medium", 850, 10},
                      ResizeCase{"PartlyOffTheEdgeShrinkingKeepsItsCorner", kOneMonitor,
                                 "OffX 950\r\nOffY 10\r\n", &TForm1::Tiny1, "Tiny", 950, 10},
                      ResizeCase{"PartlyOffTheLeftEdgeGrowingKeepsItsCorner", kOneMonitor,
                                 "OffX -60\r\nOffY 10\r\n", &TForm1::Huge1, "Huge", -60, 10},
                      ResizeCase{"GrowsOnItsOwnMonitorNotOntoTheNext", kRightMonitor,
                                 "OffX 1783\r\nOffY 0\r\n", &TForm1::Huge1, "Huge", 1670, 0},
                      ResizeCase{"GrowsFromTheCornerOfTheSecondMonitor", kRightMonitor,
                                 "OffX 3063\r\nOffY 887\r\n", &TForm1::Huge1, "Huge", 2950, 774},
                      ResizeCase{"GrowsFromTheCornerOfAMonitorAtNegativeCoordinates",
                                 kLeftAtNegative, "OffX -137\r\nOffY 887\r\n", &TForm1::Large1,
                                 "Large", -213, 811},
                      ResizeCase{"ComesBackInsideThePanelItWouldRunUnder", kPanels,
                                 "OffX 853\r\nOffY 24\r\n", &TForm1::Large1, "Large", 777, 24},
                      ResizeCase{"KeepsThePanelItStandsOverWhereItFits", kPanels,
                                 "OffX 500\r\nOffY 0\r\n", &TForm1::Huge1, "Huge", 500, 0},
                      ResizeCase{"PanelOnlyOnTheSideItRunsOff", kPanelsBesideARightMonitor,
                                 "OffX 1783\r\nOffY 0\r\n", &TForm1::Huge1, "Huge", 1640, 0},
                      ResizeCase{"LargerThanItsMonitorStandsAtItsTopLeft",
                                 {monitor(0, 0, 200, 180, true)},
                                 "OffX 40\r\nOffY 30\r\n",
                                 &TForm1::Huge1,
                                 "Huge",
                                 0,
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

using DropTest = ClockTest;

// One save per drag, and a press that moves nothing is no drop.
TEST_F(DropTest, ClickWithoutAMoveSavesNothing) {
  run_clock([&] {
    EXPECT_TRUE(desktop_.press(vcl::TMouseButton::mbLeft, hub(), hub()));
    EXPECT_FALSE(config_exists());
  });
}

TEST_F(DropTest, DroppedPlaceIsWhereTheNextStartPutsTheClock) {
  desktop_.set_monitors(kRightMonitor);
  run_clock([&] {
    desktop_.answer_drag(800, 400);
    desktop_.press(vcl::TMouseButton::mbLeft, hub(), hub());
  });
  EXPECT_EQ(read_config(), (Settings{.left = 2583, .top = 400}.bytes()));
  run_clock([&] {
    EXPECT_EQ(Form1->Left(), 2583);
    EXPECT_EQ(Form1->Top(), 400);
  });
}

// The user hears of a failed save after a drop as after a failed command, once for the drop.
TEST_F(DropTest, FailedSaveAfterADropShowsTheErrorBoxOnce) {
  run_clock([&] {
    rtl::inject_file_fault(rtl::FileStep::kWrite, ENOSPC);
    desktop_.answer_drag(-20, 30);
    desktop_.press(vcl::TMouseButton::mbLeft, hub(), hub());
    ASSERT_EQ(desktop_.message_boxes().size(), 1u);
    EXPECT_EQ(desktop_.message_boxes()[0].caption, "Orvelle");
    EXPECT_EQ(Form1->Left(), 867);
    EXPECT_EQ(Form1->Top(), 30);
  });
}

}  // namespace
}  // namespace orvelle_test
