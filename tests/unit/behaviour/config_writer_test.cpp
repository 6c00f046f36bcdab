#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

using ConfigWriterTest = ClockTest;

TEST_F(ConfigWriterTest, DefaultsAreWrittenAsEightLinesEndingInCrLf) {
  run_clock([&] { choose(Form1->Small1); });
  EXPECT_EQ(read_config(),
            "Orvelle config file.\r\nOffX 887\r\nOffY 0\r\nTimeColor 16777215\r\n"
            "ClockColor 16711680\r\nShowTime 0\r\nShowSeconds 1\r\nSize Small\r\n");
}

// Whatever form the numbers were read in, they are written back as plain signed decimal.
TEST_F(ConfigWriterTest, EverySettingIsWrittenInPlainDecimal) {
  write_config(
      "Orvelle config file.\r\nOffX +010\r\nOffY 0x14\r\nTimeColor $FFFFFFFF\r\n"
      "ClockColor 0x0000FF\r\nShowTime -1\r\nShowSeconds 0\r\nSize Huge\r\n");
  run_clock([&] { choose(Form1->Large1); });
  EXPECT_EQ(read_config(),
            "Orvelle config file.\r\nOffX 10\r\nOffY 20\r\nTimeColor -1\r\nClockColor 255\r\n"
            "ShowTime 1\r\nShowSeconds 0\r\nSize Large\r\n");
}

// A clock dragged partly past the left edge saves a negative left edge; most of it still shows,
// so the next start puts it back there.
TEST_F(ConfigWriterTest, NegativeLeftEdgeIsWrittenAndKeptAtTheNextStart) {
  run_clock([&] {
    desktop_.answer_drag(-900, 5);
    desktop_.press(vcl::TMouseButton::mbLeft, hub(), hub());
    choose(Form1->Small1);
  });
  EXPECT_EQ(read_config(), (Settings{.left = -13, .top = 5}.bytes()));
  run_clock([&] {
    EXPECT_EQ(Form1->Left(), -13);
    EXPECT_EQ(Form1->Top(), 5);
  });
}

struct SaveFault {
  const char* name;
  std::optional<rtl::FileStep> step;  // without one the file is read-only
  int error_number;
  const char* message;
};

class FailedSaveTest : public ClockTest, public ::testing::WithParamInterface<SaveFault> {
 protected:
  void make_save_fail() {
    const SaveFault& fault = GetParam();
    if (fault.step)
      rtl::inject_file_fault(*fault.step, fault.error_number);
    else
      ::chmod(config_path().c_str(), 0444);
  }
  void let_saves_work() {
    rtl::clear_file_faults();
    ::chmod(config_path().c_str(), 0644);
  }
};

// The message box reports the failure; the old file stays byte for byte, no temporary file is
// left, the command stops after its save, and the next save writes the whole file again.
TEST_P(FailedSaveTest, FailedSaveKeepsTheOldFile) {
  const std::string old = Settings{.left = 10}.bytes();
  write_config(old);
  run_clock([&] {
    warm_up();
    make_save_fail();
    choose(Form1->Showtime1);
    ASSERT_EQ(desktop_.message_boxes().size(), 1u);
    EXPECT_EQ(desktop_.message_boxes()[0].text, naming({GetParam().message}, config_path())[0]);
    EXPECT_EQ(desktop_.message_boxes()[0].caption, "Orvelle");
    EXPECT_EQ(desktop_.message_boxes()[0].owner, vcl::Application->Handle());
    EXPECT_EQ(read_config(), old);
    EXPECT_EQ(folder_.names(), (std::vector<std::string>{"ov.cnf"}));
    EXPECT_TRUE(Form1->Showtime1->Checked());
    EXPECT_TRUE(Form1->FShowTime);
    EXPECT_EQ(count_events("region"), 0);

    let_saves_work();
    choose(Form1->Tiny1);
    EXPECT_EQ(read_config(), (Settings{.left = 10, .show_time = true, .size = "Tiny"}.bytes()));
    EXPECT_EQ(folder_.names(), (std::vector<std::string>{"ov.cnf"}));
    EXPECT_EQ(desktop_.message_boxes().size(), 1u);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSaveTest,
    ::testing::Values(
        SaveFault{"ReadOnlyFile", std::nullopt, 0,
                  "File access denied.\nwhile saving the settings to {settings}\nYou may not write "
                  "to this file: it is read-only, another user's or not a plain file."},
        SaveFault{"FullDiskAtCreate", rtl::FileStep::kCreate, ENOSPC,
                  "I/O error 112.\nwhile saving the settings to {settings}\nThe disk is full: make "
                  "room on it, then try again."},
        SaveFault{"FullDiskAtWrite", rtl::FileStep::kWrite, ENOSPC,
                  "I/O error 112.\nwhile saving the settings to {settings}\nThe disk is full: make "
                  "room on it, then try again."},
        SaveFault{"FailingFlush", rtl::FileStep::kFlush, EIO,
                  "I/O error 31.\nwhile saving the settings to {settings}"},
        SaveFault{"FullDiskAtReplace", rtl::FileStep::kReplace, ENOSPC,
                  "I/O error 112.\nwhile saving the settings to {settings}\nThe disk is full: make "
                  "room on it, then try again."}),
    [](const auto& info) { return std::string(info.param.name); });

// The size and its check mark change at once; the shape catches up at the next tick that reads a
// new shown time, not before.
TEST_F(ConfigWriterTest, FailedSizeCommandLeavesTheShapeToTheNextTick) {
  write_config(Settings{}.bytes());
  ::chmod(config_path().c_str(), 0444);
  run_clock([&] {
    warm_up();
    choose(Form1->Huge1);
    EXPECT_EQ(message_texts(),
              naming({"File access denied.\nwhile saving the settings to {settings}\nYou may not "
                      "write to this file: it is read-only, another user's or not a plain file."},
                     config_path()));
    EXPECT_EQ(read_config(), Settings{}.bytes());
    EXPECT_EQ(Form1->Width(), 250);
    EXPECT_EQ(Form1->Height(), 250);
    EXPECT_TRUE(Form1->Huge1->Checked());
    EXPECT_FALSE(Form1->Small1->Checked());
    EXPECT_EQ(count_events("region"), 0);
    EXPECT_EQ(shape_bounds(), (region::Rect{0, 0, 136, 136}));

    tick_at(hms(10, 10, 40, 900));
    EXPECT_EQ(count_events("region"), 0);
    tick_at(hms(10, 10, 41, 0));
    EXPECT_EQ(count_events("region"), 1);
    EXPECT_EQ(shape_bounds(), (region::Rect{0, 0, 250, 250}));
  });
}

// The new time colour is taken, but the box keeps its old colour until the next tick.
TEST_F(ConfigWriterTest, FailedTimeColourSaveLeavesTheBoxToTheNextTick) {
  write_config(Settings{.show_time = true}.bytes());
  run_clock([&] {
    warm_up();
    rtl::inject_file_fault(rtl::FileStep::kWrite, ENOSPC);
    desktop_.answer_color_dialog(0x0000FF);
    choose(Form1->Timecolor1);
    EXPECT_EQ(Form1->FTimeColor, 0x0000FF);
    EXPECT_EQ(desktop_.events(),
              (std::vector<std::string>{
                  "popup 954 67", "color dialog",
                  naming({"message: I/O error 112.\nwhile saving the settings to {settings}\nThe "
                          "disk is full: make room on it, then try again."},
                         config_path())[0]}));
    desktop_.clear_events();
    desktop_.tick();
    EXPECT_EQ(desktop_.events(), (std::vector<std::string>{"text 50 60 10:10 0000FF FF0000"}));
  });
}

// Without a file to keep, a failed first save leaves nothing behind at all.
TEST_F(ConfigWriterTest, FailedFirstSaveLeavesNoFile) {
  rtl::inject_file_fault(rtl::FileStep::kWrite, ENOSPC);
  run_clock([&] { choose(Form1->Small1); });
  EXPECT_EQ(message_texts(), naming({"I/O error 112.\nwhile saving the settings to {settings}\nThe "
                                     "disk is full: make room on it, then try again."},
                                    config_path()));
  EXPECT_TRUE(folder_.names().empty());
}

}  // namespace
}  // namespace orvelle_test
