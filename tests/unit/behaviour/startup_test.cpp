/*
 * Checks the clock's start-up on a simulated desktop: the defaults with no settings file, the
 * shape of the application and clock windows, the help path, the order of settings, region and
 * first paint, a failed settings load, and the single-instance check. Each test runs the clock
 * through `ClockTest::run_clock` and inspects `Form1`, the desktop's windows and its event log,
 * either inside the session or after it ends.
 */
#include <string>
#include <vector>

#include "support/clock_test.h"
#include "vcl/engine/region_objects.h"
#include "vcl/window_services.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

using StartupTest = ClockTest;

// With no settings file the clock takes the Small size, red face, white time, second hand on and
// time box off; the start time 10:10:40 is recorded. Running and quitting writes no file.
TEST_F(StartupTest, FirstStartUsesTheDefaultsInTheTopRightCorner) {
  const int exit_code = run_clock([&] {
    EXPECT_EQ(Form1->Left(), 887);
    EXPECT_EQ(Form1->Top(), 0);
    EXPECT_EQ(Form1->Width(), 137);
    EXPECT_EQ(Form1->Height(), 137);
    EXPECT_EQ(Form1->Color(), 0xFF0000);
    EXPECT_EQ(Form1->FTimeColor, 0xFFFFFF);
    EXPECT_FALSE(Form1->FShowTime);
    EXPECT_TRUE(Form1->FShowSeconds);
    EXPECT_EQ(Form1->FRefreshCount, 3);
    EXPECT_TRUE(Form1->Small1->Checked());
    EXPECT_FALSE(Form1->Showtime1->Checked());
    EXPECT_TRUE(Form1->Showseconds1->Checked());
    EXPECT_EQ(Form1->FLastHour, 10);
    EXPECT_EQ(Form1->FLastMinute, 10);
    EXPECT_EQ(Form1->FLastSecond, 40);
  });
  // The session ends normally, yet `config_exists` stays false, so nothing is saved at exit when
  // no setting changed.
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(config_exists());
}

TEST_F(StartupTest, DefaultLeftEdgeFollowsTheScreenWidth) {
  // The default left edge is the screen width minus the 137-pixel width, so on the standard screen
  // 887 + 137 = 1024, and here 1920 - 137 = 1783.
  desktop_.set_screen_size(1920, 1080);
  run_clock([&] { EXPECT_EQ(Form1->Left(), 1920 - 137); });
}

// A folder of that name is no settings file: nothing is read and nothing is reported.
TEST_F(StartupTest, FolderNamedLikeTheSettingsFileIsIgnored) {
  // A directory at the settings path yields the same 887 default as a missing file, with no
  // message box.
  std::filesystem::create_directory(config_path());
  run_clock([&] {
    EXPECT_EQ(Form1->Left(), 887);
    EXPECT_TRUE(desktop_.message_boxes().empty());
  });
}

TEST_F(StartupTest, ApplicationWindowIsAnUnownedToolWindowTitledOrvelle) {
  run_clock([&] {
    // The hidden, unowned tool window titled "Orvelle" is the window `SingleInstanceTest` shows a
    // second copy looking for.
    vcl::sim::Window* application = desktop_.window(vcl::Application->Handle());
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->text, "Orvelle");
    EXPECT_EQ(application->owner, nullptr);
    EXPECT_FALSE(application->visible);
    EXPECT_NE(application->ex_style & vcl::WS_EX_TOOLWINDOW, 0);
  });
}

TEST_F(StartupTest, ClockWindowIsABorderlessTopmostWindowOwnedByTheApplication) {
  run_clock([&] {
    const vcl::sim::Window& clock = clock_window();
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
    EXPECT_EQ(clock.owner, vcl::Application->Handle());
    EXPECT_EQ(clock.text, "Orvelle");
    EXPECT_TRUE(clock.topmost);
    EXPECT_TRUE(clock.borderless);
    EXPECT_TRUE(clock.visible);
    EXPECT_EQ(clock.left, 887);
    EXPECT_EQ(clock.top, 0);
    EXPECT_EQ(clock.width, 137);
    EXPECT_EQ(clock.height, 137);
  });
}

TEST_F(StartupTest, HelpFileIsTheAbsolutePathBesideTheExecutable) {
  run_clock([&] { EXPECT_EQ(vcl::Application->HelpFile(), folder_.path() + "/Ov.hlp"); });
}

// The one region built before the loop is shown is already cut for the saved size, so the
// settings were read before it; the face is painted only once the window shows.
TEST_F(StartupTest, FirstRegionIsBuiltAfterTheSettingsAndBeforeTheWindowShows) {
  // The Huge size must already be applied when the first region is cut: 250 by 250 pixels, with
  // only one region alive.
  write_config("Orvelle config file.\r\nSize Huge\r\n");
  std::vector<std::string> before_loop;
  run_clock([&] {
    before_loop = desktop_.events();
    EXPECT_EQ(shape_bounds(), (region::Rect{0, 0, 250, 250}));
    EXPECT_EQ(vcl::engine::live_region_count(), 1u);
  });
  // With ShowTime off the box at Huge is filled in the face colour at 107 117 143 133, after the
  // whole face.
  EXPECT_EQ(before_loop, (std::vector<std::string>{"region", "paint", "fill 0 0 250 250 FF0000",
                                                   "fill 107 117 143 133 FF0000"}));
}

// A start-up whose settings fail to load skips the rest of FormCreate: no region, no start time.
TEST_F(StartupTest, FailedLoadSkipsTheFirstRegionButTheClockStillRuns) {
  // `OffY abc` fails after `OffX 10` was read, so Left is 10 while the later `Size Huge` is never
  // applied and Width stays 137.
  write_config("Orvelle config file.\r\nOffX 10\r\nOffY abc\r\nSize Huge\r\n");
  std::vector<std::string> before_loop;
  run_clock([&] {
    before_loop = desktop_.events();
    EXPECT_EQ(desktop_.message_boxes().at(0).caption, "Orvelle");
    EXPECT_EQ(vcl::Application->HelpFile(), folder_.path() + "/Ov.hlp");
    EXPECT_EQ(Form1->Left(), 10);
    EXPECT_EQ(Form1->Width(), 137);
    // Skipping the rest of FormCreate leaves the last hour, minute and second at 0, while the
    // three warm-up ticks remain.
    EXPECT_EQ(Form1->FLastHour, 0);
    EXPECT_EQ(Form1->FLastMinute, 0);
    EXPECT_EQ(Form1->FLastSecond, 0);
    EXPECT_EQ(Form1->FRefreshCount, 3);
    EXPECT_TRUE(clock_window().visible);
    EXPECT_EQ(clock_window().region, nullptr);

    // The first tick makes up for the skipped region: one "region" event and a hand time taken
    // from the desktop clock.
    desktop_.tick();
    EXPECT_EQ(count_events("region"), 1);
    EXPECT_NE(clock_window().region, nullptr);
    EXPECT_EQ(Form1->FLastHour, 10);
  });
  // The log starts with the failure message naming the settings path; then comes a paint with no
  // "region" event before it.
  EXPECT_EQ(before_loop, (std::vector<std::string>{
                             "message: 'abc' is not a valid integer value.\nwhile reading "
                             "the settings from " +
                                 config_path(),
                             "paint", "fill 0 0 137 137 FF0000", "fill 50 60 86 76 FF0000"}));
}

// The `text` field holds the title of a window that already exists; `owned` gives it a "Host"
// owner; `refuses_start` is the expected outcome.
struct OtherWindow {
  const char* name;
  std::string text;
  bool owned;
  bool refuses_start;
};

class SingleInstanceTest : public ClockTest, public ::testing::WithParamInterface<OtherWindow> {};

// Only an unowned top-level window whose text is exactly the title marks a running copy.
TEST_P(SingleInstanceTest, OnlyAnUnownedWindowTitledExactlyOrvelleRefusesTheStart) {
  const OtherWindow& other = GetParam();
  vcl::HWND owner = other.owned ? desktop_.add_window("Host") : nullptr;
  vcl::HWND window = desktop_.add_window(other.text, owner);
  bool session_ran = false;
  // A refused start never reaches the session, so the lambda's flag shows whether the clock ran.
  const int exit_code =
      other.refuses_start ? run_refused_clock() : run_clock([&] { session_ran = true; });
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(session_ran, !other.refuses_start);
  if (other.refuses_start) {
    EXPECT_TRUE(desktop_.events().empty());
  }
  EXPECT_EQ(desktop_.window(window)->text, other.text);
  // After the clock exits only the windows added here remain: the other window, plus its host when
  // owned.
  EXPECT_EQ(desktop_.z_order().size(), other.owned ? 2u : 1u);
  EXPECT_FALSE(config_exists());
}

// Only the unowned exact "Orvelle" refuses; an owner, a different letter case, a trailing blank or
// a longer title all let the clock start.
INSTANTIATE_TEST_SUITE_P(Windows, SingleInstanceTest,
                         ::testing::Values(OtherWindow{"RunningCopy", "Orvelle", false, true},
                                           OtherWindow{"OwnedWindow", "Orvelle", true, false},
                                           OtherWindow{"OtherLetterCase", "orvelle", false, false},
                                           OtherWindow{"TrailingBlank", "Orvelle ", false, false},
                                           OtherWindow{"LongerTextCutAt127",
                                                       "Orvelle" + std::string(130, 'x'), false,
                                                       false},
                                           OtherWindow{"OtherProgram", "xclock", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvelle_test
