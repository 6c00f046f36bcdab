/*
 * Drives the clock form through its menu commands and mouse presses inside run_clock, then checks
 * the desktop's recorded events, the settings file and the form's state. A hook on the "region"
 * event records the file's contents and the form's width at the moment the shape is rebuilt. That
 * record shows a command saves first, then rebuilds, then paints. Parameter tables cover the five
 * sizes, two style toggles and the outcomes of the colour dialog. Separate tests cover help,
 * close, where the menu pops up, dragging, and the rule that resets a drop that leaves too little
 * on screen.
 */
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/clock_sizes.h"
#include "support/clock_test.h"
#include "vcl/engine/region_objects.h"
#include "vcl/window_services.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

using Events = std::vector<std::string>;
using MenuItem = vcl::TMenuItem* TForm1::*;

// What a command had done by the time the region was rebuilt.
struct AtRebuild {
  // Empty when no settings file existed at the rebuild.
  std::optional<std::string> saved;
  int width = 0;
};

// Adds the rebuild record on top of ClockTest.
class CommandTest : public ClockTest {
 protected:
  // Call this after warm_up and any setup commands, so that only the rebuilds of the command under
  // test are recorded.
  void watch_rebuilds() {
    desktop_.set_event_hook([this](const std::string& event) {
      // Each "region" event adds one record, so one command that rebuilds once gives exactly one
      // entry.
      if (event == "region")
        at_rebuild_.push_back(
            {config_exists() ? std::optional(read_config()) : std::nullopt, Form1->Width()});
    });
  }

  std::vector<AtRebuild> at_rebuild_;
};

// `item` is a pointer to member, so `Form1->*item` reaches the menu item of the form that is live
// in the current run.
struct SizeCommand {
  const char* name;
  MenuItem item;
  int size;
  const char* box;
  int extent;  // where the shape ends on both axes: a rim at x.5 rounds to even
};

class SizeCommandTest : public CommandTest, public ::testing::WithParamInterface<SizeCommand> {};

// Check mark, size, save, rebuild, then the face painted directly; the corner of a clock that
// fits at every size stays put. The size already checked goes through every step as well.
TEST_P(SizeCommandTest, SizeCommandSavesThenRebuildsThenPaintsTheFace) {
  const SizeCommand& command = GetParam();
  // A saved corner of 100,50 lets the test check that a resize keeps the corner where it is.
  write_config(Settings{.left = 100, .top = 50}.bytes());
  run_clock([&] {
    warm_up();
    watch_rebuilds();
    choose(Form1->*command.item);
    const std::string size = std::to_string(command.size);
    const std::string face = "fill 0 0 " + size + " " + size + " FF0000";
    const std::string box = std::string("fill ") + command.box + " FF0000";
    // The popup point is the corner 100,50 plus 67,67, as 954 67 is for the default corner 887,0
    // in the toggle test. The rebuild draws the face and then the box; the paint that follows
    // draws both again.
    EXPECT_EQ(desktop_.events(),
              (Events{"popup 167 117", "region", face, box, "paint", face, box}));
    // At the single rebuild the file already holds the new size and the form already has the new
    // width, so the save and the resize come before the shape is rebuilt.
    ASSERT_EQ(at_rebuild_.size(), 1u);
    EXPECT_EQ(at_rebuild_[0].saved,
              (Settings{.left = 100, .top = 50, .size = command.name}.bytes()));
    EXPECT_EQ(at_rebuild_[0].width, command.size);
    EXPECT_TRUE((Form1->*command.item)->Checked());
    // Exactly one size stays checked: every other entry in kClockSizes must be cleared.
    for (const ClockSize& other : kClockSizes) {
      if (other.item != command.item) {
        EXPECT_FALSE((Form1->*other.item)->Checked()) << other.name;
      }
    }
    EXPECT_EQ(Form1->Left(), 100);
    EXPECT_EQ(Form1->Top(), 50);
    EXPECT_EQ(Form1->Height(), command.size);
    EXPECT_EQ(shape_bounds(), (region::Rect{0, 0, command.extent, command.extent}));
  });
}

// Even sizes end at their width, odd ones one pixel short (213 gives 212, 137 gives 136). The box
// is always 36 by 16, e.g. 107..143 by 117..133 for Huge.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeCommandTest,
    ::testing::Values(SizeCommand{"Huge", &TForm1::Huge1, 250, "107 117 143 133", 250},
                      SizeCommand{"Large", &TForm1::Large1, 213, "88 98 124 114", 212},
                      SizeCommand{"Medium", &TForm1::Medium1, 174, "69 79 105 95", 174},
                      SizeCommand{"Small", &TForm1::Small1, 137, "50 60 86 76", 136},
                      SizeCommand{"Tiny", &TForm1::Tiny1, 100, "32 42 68 58", 100}),
    [](const auto& info) { return std::string(info.param.name); });

// `field` is the form's flag that must follow the check mark, `saved` is the file after the first
// toggle, and `box` is how the time box is drawn afterwards.
struct StyleToggle {
  const char* name;
  MenuItem item;
  bool TForm1::*field;
  Settings saved;
  const char* box;
};

class StyleToggleTest : public CommandTest, public ::testing::WithParamInterface<StyleToggle> {};

TEST_P(StyleToggleTest, ToggleSavesThenRebuildsThenRedrawsTheBox) {
  const StyleToggle& toggle = GetParam();
  run_clock([&] {
    warm_up();
    // The shape is taken before the toggle so the test can see it change and then return.
    const region::Region before = desktop_.shape(clock_window());
    watch_rebuilds();
    choose(Form1->*toggle.item);
    const std::string face = "fill 0 0 137 137 FF0000";
    EXPECT_EQ(desktop_.events(),
              (Events{"popup 954 67", "region", toggle.box, "paint", face, toggle.box}));
    ASSERT_EQ(at_rebuild_.size(), 1u);
    EXPECT_EQ(at_rebuild_[0].saved, toggle.saved.bytes());
    EXPECT_NE(desktop_.shape(clock_window()), before);
    const bool on = (Form1->*toggle.item)->Checked();
    EXPECT_EQ(Form1->*toggle.field, on);

    // Toggling back writes the default settings rather than removing the file, and restores the
    // original shape.
    choose(Form1->*toggle.item);
    EXPECT_EQ((Form1->*toggle.item)->Checked(), !on);
    EXPECT_EQ(Form1->*toggle.field, !on);
    EXPECT_EQ(read_config(), Settings{}.bytes());
    EXPECT_EQ(desktop_.shape(clock_window()), before);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, StyleToggleTest,
    ::testing::Values(StyleToggle{"ShowTime", &TForm1::Showtime1, &TForm1::FShowTime,
                                  Settings{.show_time = true}, "text 50 60 10:10 FFFFFF FF0000"},
                      StyleToggle{"ShowSeconds", &TForm1::Showseconds1, &TForm1::FShowSeconds,
                                  Settings{.show_seconds = false}, "fill 50 60 86 76 FF0000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The field is set to true behind the menu's back while the check mark stays off. Choosing then
// turns both on, so the new value is the opposite of the check mark, not of the field.
TEST_F(CommandTest, ToggleFollowsTheCheckMarkNotTheField) {
  run_clock([&] {
    Form1->FShowTime = true;
    choose(Form1->Showtime1);
    EXPECT_TRUE(Form1->Showtime1->Checked());
    EXPECT_TRUE(Form1->FShowTime);
  });
}

// A missing `answer` is a cancelled dialog, `preset` is the colour the dialog opens with, and a
// missing `saved` means no settings file may exist afterwards.
struct ColourChoice {
  const char* name;
  MenuItem item;
  const char* title;
  std::optional<vcl::TColor> answer;
  vcl::TColor preset;
  std::optional<Settings> saved;
  Events after_dialog;
};

class ColourCommandTest : public CommandTest, public ::testing::WithParamInterface<ColourChoice> {};

// The time box is on, so the redraws show which colours they use.
TEST_P(ColourCommandTest, ColourCommandSavesOnlyWhatWasAcceptedAndRepaintsAsItNeeds) {
  const ColourChoice& choice = GetParam();
  run_clock([&] {
    warm_up();
    choose(Form1->Showtime1);
    // The file is removed after Show time is turned on, so only the colour command can write one.
    // Events are cleared so the list begins with this command's popup.
    std::filesystem::remove(config_path());
    desktop_.clear_events();
    watch_rebuilds();

    desktop_.answer_color_dialog(choice.answer);
    choose(Form1->*choice.item);
    Events expected = {"popup 954 67", "color dialog"};
    expected.insert(expected.end(), choice.after_dialog.begin(), choice.after_dialog.end());
    EXPECT_EQ(desktop_.events(), expected);
    // A colour command never rebuilds the shape.
    EXPECT_TRUE(at_rebuild_.empty());
    ASSERT_EQ(desktop_.color_dialogs().size(), 1u);
    EXPECT_EQ(desktop_.color_dialogs()[0].preset, choice.preset);
    // The dialog is owned by the application's handle, while the help call below is owned by the
    // form's.
    EXPECT_EQ(desktop_.color_dialogs()[0].owner, vcl::Application->Handle());
    EXPECT_EQ(desktop_.color_dialogs()[0].title, choice.title);
    if (choice.saved) {
      EXPECT_EQ(read_config(), choice.saved->bytes());
      EXPECT_EQ(Form1->Color(), choice.saved->clock_color);
      EXPECT_EQ(Form1->FTimeColor, choice.saved->time_color);
    } else {
      // A cancel saves nothing and keeps the default colours FF0000 for the clock and FFFFFF for
      // the time.
      EXPECT_FALSE(config_exists());
      EXPECT_EQ(Form1->Color(), 0xFF0000);
      EXPECT_EQ(Form1->FTimeColor, 0xFFFFFF);
    }
  });
}

// An accepted clock colour repaints the face and the time text, whose background is the clock
// colour. Accepting the same colour still saves but draws nothing. An accepted time colour redraws
// only the text. A cancelled time dialog still redraws the text in the old colours, while a
// cancelled clock dialog draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Choices, ColourCommandTest,
    ::testing::Values(ColourChoice{"ClockColourAccepted",
                                   &TForm1::Clockcolor1,
                                   "Clock color",
                                   0x00FF00,
                                   0xFF0000,
                                   Settings{.clock_color = 0x00FF00, .show_time = true},
                                   {"paint", "fill 0 0 137 137 00FF00",
                                    "text 50 60 10:10 FFFFFF 00FF00"}},
                      ColourChoice{"ClockColourUnchanged",
                                   &TForm1::Clockcolor1,
                                   "Clock color",
                                   0xFF0000,
                                   0xFF0000,
                                   Settings{.show_time = true},
                                   {}},
                      ColourChoice{"ClockColourCancelled",
                                   &TForm1::Clockcolor1,
                                   "Clock color",
                                   std::nullopt,
                                   0xFF0000,
                                   std::nullopt,
                                   {}},
                      ColourChoice{"TimeColourAccepted",
                                   &TForm1::Timecolor1,
                                   "Time color",
                                   0x0000FF,
                                   0xFFFFFF,
                                   Settings{.time_color = 0x0000FF, .show_time = true},
                                   {"text 50 60 10:10 0000FF FF0000"}},
                      ColourChoice{"TimeColourCancelled",
                                   &TForm1::Timecolor1,
                                   "Time color",
                                   std::nullopt,
                                   0xFFFFFF,
                                   std::nullopt,
                                   {"text 50 60 10:10 FFFFFF FF0000"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock keeps moving while the dialog is open; the colour changes only once it has closed.
TEST_F(CommandTest, TicksGoOnWhileTheColourDialogIsOpen) {
  run_clock([&] {
    warm_up();
    std::optional<vcl::TColor> colour_during_dialog;
    // Runs while the dialog is open: a tick at 10:10:41.5 is handled, and the colour is read
    // before the answer takes effect.
    desktop_.set_during_modal([&] {
      tick_at(hms(10, 10, 41, 500));
      colour_during_dialog = Form1->Color();
    });
    desktop_.answer_color_dialog(0x00FF00);
    choose(Form1->Clockcolor1);
    EXPECT_EQ(count_events("region"), 1);
    EXPECT_EQ(colour_during_dialog, 0xFF0000);
    EXPECT_EQ(Form1->Color(), 0x00FF00);
  });
}

// Help is a HELP_FINDER call with data 0 on Ov.hlp in the executable's folder, owned by the form.
// It saves nothing.
TEST_F(CommandTest, HelpOpensTheContentsOfTheHelpFileBesideTheExecutable) {
  run_clock([&] {
    choose(Form1->Help1);
    ASSERT_EQ(desktop_.help_calls().size(), 1u);
    const vcl::sim::HelpCall& call = desktop_.help_calls()[0];
    EXPECT_EQ(call.owner, Form1->Handle());
    EXPECT_EQ(call.file, folder_.path() + "/Ov.hlp");
    EXPECT_EQ(call.command, vcl::HELP_FINDER);
    EXPECT_EQ(call.data, 0u);
  });
  EXPECT_FALSE(config_exists());
}

// The help system hears HELP_QUIT only when the application goes away.
TEST_F(CommandTest, CloseEndsTheProgramWithoutSaving) {
  const int exit_code = run_clock([&] {
    // The drag saves a new place; removing the file afterwards shows that the close itself writes
    // nothing.
    desktop_.answer_drag(-20, 30);
    desktop_.press(vcl::TMouseButton::mbLeft, hub(), hub());
    std::filesystem::remove(config_path());
    choose(Form1->Close1);
    EXPECT_TRUE(desktop_.quit_requested());
    EXPECT_TRUE(desktop_.help_calls().empty());
  });
  // After the run, no region is left alive and the help system gets exactly one HELP_QUIT for the
  // same file.
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(config_exists());
  EXPECT_EQ(vcl::engine::live_region_count(), 0u);
  ASSERT_EQ(desktop_.help_calls().size(), 1u);
  EXPECT_EQ(desktop_.help_calls()[0].command, vcl::HELP_QUIT);
  EXPECT_EQ(desktop_.help_calls()[0].file, folder_.path() + "/Ov.hlp");
}

using MouseTest = ClockTest;

TEST_F(MouseTest, RightPressOpensTheMenuAtThePressPoint) {
  write_config("Orvelle config file.\r\nOffX 100\r\nOffY 200\r\n");
  run_clock([&] {
    desktop_.clear_events();
    EXPECT_TRUE(desktop_.press(vcl::TMouseButton::mbRight, 68, 3));
    // The popup is at the window's corner plus the press point: 100 + 68, 200 + 3.
    EXPECT_EQ(desktop_.events(), (Events{"popup 168 203"}));
  });
}

TEST_F(MouseTest, MiddlePressDoesNothing) {
  run_clock([&] {
    desktop_.clear_events();
    // The press is taken (returns true) but does nothing and starts no drag.
    EXPECT_TRUE(desktop_.press(vcl::TMouseButton::mbMiddle, hub(), hub()));
    EXPECT_TRUE(desktop_.events().empty());
    EXPECT_EQ(desktop_.drags(), 0);
  });
}

// The window moves and the place it is dropped at is saved, as a menu command saves its change.
TEST_F(MouseTest, LeftPressDragsTheClockAndSavesWhereItIsDropped) {
  run_clock([&] {
    desktop_.clear_events();
    desktop_.answer_drag(-20, 30);
    EXPECT_TRUE(desktop_.press(vcl::TMouseButton::mbLeft, hub(), hub()));
    // The move draws nothing. The drag answer is an offset: the default corner 887,0 becomes
    // 867,30, and that place is saved.
    EXPECT_EQ(desktop_.events(), (Events{"drag"}));
    EXPECT_EQ(Form1->Left(), 867);
    EXPECT_EQ(Form1->Top(), 30);
    EXPECT_EQ(clock_window().left, 867);
    EXPECT_EQ(clock_window().top, 30);
    EXPECT_EQ(read_config(), (Settings{.left = 867, .top = 30}.bytes()));
  });
}

// `dy` is the vertical drag from 100,200; `kept` is the corner expected afterwards and saved.
struct Drop {
  const char* name;
  int dy;
  vcl::TPoint kept;
};

void PrintTo(const Drop& drop, std::ostream* os) {
  *os << drop.name;
}

class DropTest : public ClockTest, public ::testing::WithParamInterface<Drop> {};

// From 100,200 on the 1024 by 768 screen, downwards: the Small clock is 137 pixels high.
TEST_P(DropTest, ADropShowingLessThanAQuarterOfTheClockTakesTheDefaultPlace) {
  write_config("Orvelle config file.\r\nOffX 100\r\nOffY 200\r\n");
  run_clock([&] {
    desktop_.answer_drag(0, GetParam().dy);
    desktop_.press(vcl::TMouseButton::mbLeft, hub(), hub());
    EXPECT_EQ(clock_window().left, GetParam().kept.x);
    EXPECT_EQ(clock_window().top, GetParam().kept.y);
    EXPECT_EQ(read_config(),
              (Settings{.left = GetParam().kept.x, .top = GetParam().kept.y}.bytes()));
  });
}

INSTANTIATE_TEST_SUITE_P(Drops, DropTest,
                         ::testing::Values(Drop{"ThirtyFiveRowsShownStay", 533, {100, 733}},
                                           Drop{"ThirtyFourRowsShownAreTooFew", 534, {887, 0}},
                                           Drop{"EightRowsShownAreTooFew", 560, {887, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, LeftDoubleClickStartsNothing) {
  run_clock([&] {
    desktop_.clear_events();
    desktop_.answer_drag(-20, 30);
    // A double click is taken but starts no drag, so the clock stays at its default left edge of
    // 887.
    EXPECT_TRUE(desktop_.double_click(hub(), hub()));
    EXPECT_TRUE(desktop_.events().empty());
    EXPECT_EQ(desktop_.drags(), 0);
    EXPECT_EQ(Form1->Left(), 887);
  });
}

TEST_F(MouseTest, PressOnACutAwayPartReachesNothing) {
  run_clock([&] {
    desktop_.clear_events();
    for (auto button : {vcl::TMouseButton::mbLeft, vcl::TMouseButton::mbRight})
      EXPECT_FALSE(desktop_.press(button, 1, 1));
    EXPECT_FALSE(desktop_.double_click(1, 1));
    EXPECT_TRUE(desktop_.events().empty());
  });
}

}  // namespace
}  // namespace orvelle_test
