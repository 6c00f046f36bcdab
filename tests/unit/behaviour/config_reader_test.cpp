/*
 * Checks how the clock's start-up applies a settings file, with one table row per file content.
 * Each row writes the file (or writes none), runs the clock, takes a snapshot of the form as a
 * Loaded value and compares it with the row's expected state. A row's expected values start from
 * the no-file defaults. Afterwards the row checks that the file's bytes are unchanged and that no
 * file appeared. A separate test shows that after a read stopped by a bad number, a later save
 * still rewrites the whole file.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/clock_sizes.h"
#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;

// What the clock holds once start-up has read the file; the members' defaults are the state
// without a file.
struct Loaded {
  // These fields must stay in the order in which loaded() lists the form's values, since it builds
  // a Loaded by position and not by name.
  int left = 887;
  int top = 0;
  int width = 137;
  vcl::TColor color = 0xFF0000;
  vcl::TColor time_color = 0xFFFFFF;
  bool show_time = false;
  bool show_seconds = true;
  // Names of every checked size menu item, in kClockSizes order; without a file only Small is
  // checked.
  std::vector<std::string> checked_sizes = {"Small"};
  // Expected message texts, written with a {settings} placeholder that the test fills in before
  // comparing.
  std::vector<std::string> messages = {};

  // The defaulted equality compares every field, including vector order, so an extra checked size
  // or an extra message makes a row fail.
  bool operator==(const Loaded&) const = default;
};

// Lets the test framework print both Loaded values in full when a row's comparison fails.
void PrintTo(const Loaded& loaded, std::ostream* out) {
  *out << "Left " << loaded.left << ", Top " << loaded.top << ", Width " << loaded.width
       << ", Color " << loaded.color << ", FTimeColor " << loaded.time_color << ", ShowTime "
       << loaded.show_time << ", ShowSeconds " << loaded.show_seconds << ", checked {";
  for (const auto& size : loaded.checked_sizes)
    *out << ' ' << size;
  *out << " }, messages {";
  for (const auto& message : loaded.messages)
    *out << " \"" << message << '"';
  *out << " }";
}

struct ReaderCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no file at all
  Loaded loaded;
};

// Start-up needs this header exactly: the rows show that other case or a trailing blank makes it
// ignore the rest, while a leading UTF-8 byte order mark is passed over.
const std::string kHeader = "Orvelle config file.\r\n";

class ConfigReaderTest : public ClockTest, public ::testing::WithParamInterface<ReaderCase> {
 protected:
  // Besides reading the state, this checks rules the clock keeps: the window stays square, and the
  // Show time and Show seconds check marks agree with their flags.
  Loaded loaded() {
    Loaded state{Form1->Left(),     Form1->Top(),     Form1->Width(),      Form1->Color(),
                 Form1->FTimeColor, Form1->FShowTime, Form1->FShowSeconds, {},
                 message_texts()};
    for (const ClockSize& size : kClockSizes) {
      // size.item is a pointer to a Form1 member holding that size's menu item, reached through
      // ->*.
      if ((Form1->*size.item)->Checked())
        state.checked_sizes.emplace_back(size.name);
    }
    EXPECT_EQ(Form1->Height(), Form1->Width());
    EXPECT_EQ(Form1->Showtime1->Checked(), Form1->FShowTime);
    EXPECT_EQ(Form1->Showseconds1->Checked(), Form1->FShowSeconds);
    return state;
  }
};

// Reading changes nothing in the folder: the file stays as it is and none appears.
TEST_P(ConfigReaderTest, StartUpAppliesWhatTheFileHolds) {
  const ReaderCase& row = GetParam();
  if (row.file)
    write_config(*row.file);
  Loaded expected = row.loaded;
  // Replaces the {settings} placeholder with this test's settings path.
  expected.messages = naming(expected.messages, config_path());
  // The snapshot is taken inside run_clock, while the clock is running.
  run_clock([&] { EXPECT_EQ(loaded(), expected); });
  // For the NoFile row this shows that start-up creates no file of its own.
  EXPECT_EQ(config_exists(), row.file.has_value());
  if (row.file) {
    // Even a rejected or partly read file must come back byte for byte, so reading never rewrites
    // it.
    EXPECT_EQ(read_config(), *row.file);
  }
}

// 4 + 260 + 2 = 266 characters, past the 254 limit; the LineOf254IsRead row builds 4 + 248 + 2 =
// 254 characters and is still read.
const std::string kLongLine = "OffX" + std::string(260, ' ') + "20";

// The lambda at the end turns each row's name into its test name. A row with {} expects the
// no-file state: for example, OffX 1024 and OffY 768 still leave left 887 and top 0.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigReaderTest,
    ::testing::Values(
        ReaderCase{"NoFile", std::nullopt, {}}, ReaderCase{"EmptyFile", "", {}},
        ReaderCase{"HeaderInOtherCase", "orvelle config file.\r\nOffX 10\r\n", {}},
        ReaderCase{"HeaderWithTrailingBlank", "Orvelle config file. \r\nOffX 10\r\n", {}},
        ReaderCase{"ByteOrderMarkBeforeTheHeaderIsPassedOver",
                   "\xEF\xBB\xBFOrvelle config file.\r\nOffX 10\r\n",
                   {.left = 10}},
        ReaderCase{"LineFeedsEndLines",
                   "Orvelle config file.\nOffX 10\nOffY 20\n",
                   {.left = 10, .top = 20}},
        ReaderCase{"EmptyLineBetweenLineFeedsEndsTheData",
                   "Orvelle config file.\nOffX 10\n\nOffY 20\n",
                   {.left = 10}},
        ReaderCase{"HeaderAlone", kHeader, {}},
        ReaderCase{"HeaderThenEmptyLine", kHeader + "\r\nOffX 10\r\n", {}},
        ReaderCase{"Position", kHeader + "OffX 10\r\nOffY 20\r\n", {.left = 10, .top = 20}},
        ReaderCase{"EmptyLineEndsTheData", kHeader + "OffX 10\r\n\r\nOffY 20\r\n", {.left = 10}},
        ReaderCase{"BlankLineDoesNotEndTheData",
                   kHeader + "OffX 10\r\n \t \r\nOffY 20\r\n",
                   {.left = 10, .top = 20}},
        ReaderCase{"PositionAtTheScreenEdgesTakesTheDefaultPlace",
                   kHeader + "OffX 1024\r\nOffY 768\r\n",
                   {}},
        ReaderCase{"PositionOffTheScreenIsSkipped",
                   kHeader + "OffX -5\r\nOffY -1\r\nOffX 1025\r\nOffY 769\r\n",
                   {}},
        ReaderCase{"KeyInOtherCaseIsSkipped", kHeader + "offx 10\r\n", {}},
        ReaderCase{"UnknownKeyIsSkipped", kHeader + "Left 10\r\n", {}},
        ReaderCase{"ThreeWordsAreSkipped", kHeader + "OffX 10 20\r\n", {}},
        ReaderCase{"OneWordIsSkipped", kHeader + "OffX\r\nOffY 20\r\n", {.top = 20}},
        ReaderCase{"BlanksAndTabsAroundWords", kHeader + " \tOffX\t 10 \t\r\n", {.left = 10}},
        ReaderCase{"EndMarkerWordEndsTheLine",
                   kHeader + "Size Huge\r\nSize Small %&\r\n%& Size Tiny\r\n",
                   {}},
        ReaderCase{"HexadecimalColours",
                   kHeader + "TimeColor $FF\r\nClockColor 0x0000FF\r\n",
                   {.color = 255, .time_color = 255}},
        ReaderCase{"NegativeColour", kHeader + "ClockColor $FFFFFFFF\r\n", {.color = -1}},
        ReaderCase{"AnyNonZeroSwitchesOn", kHeader + "ShowTime 2\r\n", {.show_time = true}},
        ReaderCase{"MinusOneSwitchesOn", kHeader + "ShowTime -1\r\n", {.show_time = true}},
        ReaderCase{"ZeroSwitchesOff",
                   kHeader + "ShowTime 1\r\nShowTime 0\r\nShowSeconds 0\r\n",
                   {.show_seconds = false}},
        ReaderCase{"SizeNamesAreCaseSensitive", kHeader + "Size small\r\nSize Giant\r\n", {}},
        ReaderCase{"LastSizeWins",
                   kHeader + "Size Huge\r\nSize Tiny\r\n",
                   {.width = 100, .checked_sizes = {"Tiny"}}},
        ReaderCase{"HugeKeepsTheLeftEdgeOfSmall",
                   kHeader + "Size Huge\r\n",
                   {.width = 250, .checked_sizes = {"Huge"}}},
        ReaderCase{"CtrlZEndsTheData", kHeader + "OffX 10\r\n\x1AOffY 20\r\n", {.left = 10}},
        ReaderCase{
            "LastLineWithoutLineEnd", kHeader + "OffX 10\r\nOffY 20", {.left = 10, .top = 20}},
        ReaderCase{"LineEndsMayBeMixed",
                   kHeader + "OffX 10\nOffY 20\rSize Huge\r\n",
                   {.left = 10, .top = 20, .width = 250, .checked_sizes = {"Huge"}}},
        ReaderCase{
            "LineOf254IsRead", kHeader + "OffX" + std::string(248, ' ') + "20\r\n", {.left = 20}},
        ReaderCase{
            "LineLongerThan254IsSkipped", kHeader + kLongLine + "\r\nOffY 20\r\n", {.top = 20}},
        ReaderCase{"LongLineWithBadNumberIsNotConverted",
                   kHeader + "OffX " + std::string(250, 'x') + "\r\nOffY 20\r\n",
                   {.top = 20}},
        ReaderCase{"FailedConversionStopsReading",
                   kHeader + "OffX 10\r\nOffY abc\r\nSize Huge\r\n",
                   {.left = 10,
                    .messages = {"'abc' is not a valid integer value.\nwhile reading the settings "
                                 "from {settings}"}}},
        ReaderCase{"OutOfRangeNumberIsAConversionFailure",
                   kHeader + "OffX 99999999999\r\n",
                   {.messages = {"'99999999999' is not a valid integer value.\nwhile reading the "
                                 "settings from {settings}"}}},
        ReaderCase{"PrefixWithoutDigitsIsAConversionFailure",
                   kHeader + "TimeColor 0x\r\n",
                   {.messages = {"'0x' is not a valid integer value.\nwhile reading the settings "
                                 "from {settings}"}}}),
    [](const auto& info) { return std::string(info.param.name); });

using ConfigReaderFailureTest = ClockTest;

// The clock runs on after a failed read, and the next save writes the whole file anew.
TEST_F(ConfigReaderFailureTest, LaterSaveRewritesTheFileWhole) {
  // OffX 10 is applied, then OffY abc fails to convert, so Size Huge is never read.
  write_config(kHeader + "OffX 10\r\nOffY abc\r\nSize Huge\r\n");
  run_clock([&] {
    // The conversion failure was shown in a message box captioned Orvelle, and the clock keeps
    // running.
    EXPECT_EQ(desktop_.message_boxes().at(0).caption, "Orvelle");
    // Choosing Show time saves the settings.
    choose(Form1->Showtime1);
  });
  // The whole file is written anew: left 10 from the read, top 0 and size Small because the
  // reading stopped, and show_time from the command.
  EXPECT_EQ(read_config(), (Settings{.left = 10, .show_time = true}.bytes()));
}

}  // namespace
}  // namespace orvelle_test
