/*
 * Tests read_command_line, which turns an argument list and a host system into an answer (start
 * the clock or not, exit code, error flag, text to show) before any clock exists. One table-driven
 * test covers the argument rules. The other tests take the usage text that "--help" yields and
 * check the options it lists, its layout for a terminal on Linux and for a message box on Windows,
 * and which files and environment variables each system's usage names.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/clock_test.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;
using vcl::HostSystem;

// The expected "--version" output on both systems, whatever the executable is called.
const std::string kVersionLine = std::string("Orvelle ") + ORVELLE_EXPECTED_VERSION + "\n";

// One row of the argument table; `name` becomes the gtest case name through the instantiation's
// lambda, so it must stay a valid identifier.
struct ArgumentsCase {
  const char* name;
  HostSystem system;
  std::vector<std::string> arguments;
  bool start_clock;
  // Every answer in the table exits with 0 and every refusal with 2.
  int exit_code;
  bool is_error;
  // The whole text, or where it begins for the usage.
  std::string text;
};

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, AnswersBeforeAnyClockStarts) {
  const ArgumentsCase& row = GetParam();
  const CommandLineAnswer answer = read_command_line(row.arguments, row.system);
  EXPECT_EQ(answer.start_clock, row.start_clock);
  EXPECT_EQ(answer.exit_code, row.exit_code);
  EXPECT_EQ(answer.is_error, row.is_error);
  // The answer's text is always compared up to the row's length. The whole text is compared only
  // for an empty text, the version line or an error. For the usage rows `text` is just the first
  // line, so the lines after it are left to the CommandLineUsageTest cases.
  EXPECT_EQ(answer.text.substr(0, row.text.size()), row.text);
  if (row.text.empty() || row.text.starts_with("Orvelle ") || row.is_error) {
    EXPECT_EQ(answer.text, row.text);
  }
}

// Only the first line of the Linux usage; the lines after it are checked by the usage tests below.
const std::string kLinuxUsage = "Usage: orvelle [--help | --version]\n";

// Rules the rows pin down. "--help" beats "--version" in either order. Any unknown argument, even
// one beside "--help", makes a refusal that names the first unknown one only. Options are matched
// exactly, so "--HELP", "--help=all", "-h", "/?" and "" are all refused. The name in messages is
// argv[0] without its folder, cut at '/' on Linux and at '\\' on Windows. An empty argument list
// starts the clock like a bare program name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        ArgumentsCase{
            "NoArgumentsStartTheClock", HostSystem::kLinux, {"orvelle"}, true, 0, false, ""},
        ArgumentsCase{"NoProgramNameStartsTheClock", HostSystem::kLinux, {}, true, 0, false, ""},
        ArgumentsCase{"HelpShowsTheUsage",
                      HostSystem::kLinux,
                      {"orvelle", "--help"},
                      false,
                      0,
                      false,
                      kLinuxUsage},
        ArgumentsCase{"VersionShowsNameAndVersion",
                      HostSystem::kLinux,
                      {"orvelle", "--version"},
                      false,
                      0,
                      false,
                      kVersionLine},
        ArgumentsCase{"HelpBeforeVersionShowsTheUsage",
                      HostSystem::kLinux,
                      {"orvelle", "--version", "--help"},
                      false,
                      0,
                      false,
                      kLinuxUsage},
        ArgumentsCase{"UnknownOptionIsNamedWithAPointerToHelp",
                      HostSystem::kLinux,
                      {"orvelle", "--bogus"},
                      false,
                      2,
                      true,
                      "orvelle: unknown option '--bogus'\nTry 'orvelle --help' for the options it "
                      "takes.\n"},
        ArgumentsCase{"RefusalWinsOverAQuestion",
                      HostSystem::kLinux,
                      {"orvelle", "--help", "-h"},
                      false,
                      2,
                      true,
                      "orvelle: unknown option '-h'\nTry 'orvelle --help' for the options it "
                      "takes.\n"},
        ArgumentsCase{"FirstUnknownIsNamed",
                      HostSystem::kLinux,
                      {"orvelle", "--help=all", "--bogus"},
                      false,
                      2,
                      true,
                      "orvelle: unknown option '--help=all'\nTry 'orvelle --help' for the options "
                      "it takes.\n"},
        ArgumentsCase{"OptionsAreCaseSensitive",
                      HostSystem::kLinux,
                      {"orvelle", "--HELP"},
                      false,
                      2,
                      true,
                      "orvelle: unknown option '--HELP'\nTry 'orvelle --help' for the options it "
                      "takes.\n"},
        ArgumentsCase{"AnEmptyArgumentIsRefused",
                      HostSystem::kLinux,
                      {"orvelle", ""},
                      false,
                      2,
                      true,
                      "orvelle: unknown option ''\nTry 'orvelle --help' for the options it "
                      "takes.\n"},
        ArgumentsCase{"TheNativeWaylandProgramNamesItself",
                      HostSystem::kLinux,
                      {"/usr/lib/orvelle/orvelle-wayland", "--bogus"},
                      false,
                      2,
                      true,
                      "orvelle-wayland: unknown option '--bogus'\nTry 'orvelle-wayland --help' "
                      "for the options it takes.\n"},
        ArgumentsCase{"WindowsNamesTheExecutableWithoutItsFolder",
                      HostSystem::kWindows,
                      {"C:\\Programs\\Orvelle\\orvelle.exe", "/?"},
                      false,
                      2,
                      true,
                      "orvelle.exe: unknown option '/?'\nTry 'orvelle.exe --help' for the "
                      "options it takes.\n"},
        ArgumentsCase{"WindowsHelpShowsTheUsage",
                      HostSystem::kWindows,
                      {"C:\\Orvelle\\orvelle.exe", "--help"},
                      false,
                      0,
                      false,
                      "Usage: orvelle.exe [--help | --version]\n"},
        ArgumentsCase{"WindowsVersion",
                      HostSystem::kWindows,
                      {"orvelle.exe", "--version"},
                      false,
                      0,
                      false,
                      kVersionLine}),
    [](const auto& info) { return std::string(info.param.name); });

// Asks both systems with the same argument list, so any difference between the two usages comes
// from the system alone.
std::string usage_of(HostSystem system) {
  return read_command_line({"orvelle", "--help"}, system).text;
}

// Splits on '\n' and drops the newlines; a final newline adds no empty line at the end.
std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

// Every option the usage lists is one the program takes, and it lists both.
TEST(CommandLineUsageTest, ListsExactlyTheOptionsTheProgramTakes) {
  for (const HostSystem system : {HostSystem::kLinux, HostSystem::kWindows}) {
    std::vector<std::string> listed;
    for (const std::string& line : lines_of(usage_of(system))) {
      // An entry is a line whose first non-blank characters are "--". The term ends at the first
      // space or colon, so the Linux column form "  --help   ..." and the Windows form "--help:
      // ..." both give "--help". The "Usage:" line begins with a letter and is not counted.
      const std::size_t start = line.find_first_not_of(' ');
      if (start != std::string::npos && line.compare(start, 2, "--") == 0)
        listed.push_back(line.substr(start, line.find_first_of(" :", start) - start));
    }
    // The order matters as well: both systems list exactly these two, in this order.
    EXPECT_EQ(listed, (std::vector<std::string>{"--help", "--version"}));
    // Each listed option must be taken as an answer and not refused, which ties the text to the
    // parser.
    for (const std::string& option : listed) {
      const CommandLineAnswer answer = read_command_line({"orvelle", option}, system);
      EXPECT_FALSE(answer.start_clock) << option;
      EXPECT_EQ(answer.exit_code, 0) << option;
    }
  }
}

// A terminal shows the lines as they are; each entry's meaning stands in one column.
TEST(CommandLineUsageTest, FitsATerminalOfEightyColumns) {
  for (const std::string& line : lines_of(usage_of(HostSystem::kLinux))) {
    // At most 79 characters, one short of eighty columns.
    EXPECT_LE(line.size(), 79u) << line;
    // A line that begins with three blanks continues an entry's meaning and must start in the
    // meaning column, index 19. Worked example: two blanks, then "ORVELLE_BACKEND" (15
    // characters), then two blanks puts "x11" at 2 + 15 + 2 = 19. Entry lines begin with only two
    // blanks, so this check skips them.
    if (line.starts_with("   ")) {
      EXPECT_EQ(line.find_first_not_of(' '), 19u) << line;
    }
  }
  EXPECT_NE(usage_of(HostSystem::kLinux).find("\n  ORVELLE_BACKEND  x11 or wayland"),
            std::string::npos);
}

// A message box wraps the text itself, in a proportional font: an entry is one line, its meaning
// after the term, never carried on in a column of blanks.
TEST(CommandLineUsageTest, GivesAMessageBoxOneLineAnEntry) {
  // The Windows form is "term: meaning" on a single line; the loop below refuses any indented
  // line.
  const std::string usage = usage_of(HostSystem::kWindows);
  EXPECT_NE(usage.find("\n--help: show this text and end\n"), std::string::npos);
  EXPECT_NE(usage.find("\nOv.hlp: the help text, beside orvelle.exe\n"), std::string::npos);
  for (const std::string& line : lines_of(usage))
    EXPECT_FALSE(line.starts_with(" ")) << line;
}

// Words the usage of `system` must contain and words it must not.
struct UsageMentionCase {
  const char* name;
  HostSystem system;
  std::vector<std::string> mentioned;
  std::vector<std::string> not_mentioned;
};

class UsageMentionTest : public ::testing::TestWithParam<UsageMentionCase> {};

// The usage tells where the settings live and what of the environment the program reads, in the
// words of the system it runs on.
TEST_P(UsageMentionTest, NamesTheFilesAndTheEnvironmentOfItsSystem) {
  const UsageMentionCase& row = GetParam();
  const std::string usage = usage_of(row.system);
  // Plain substring search, so "DISPLAY" also matches inside "WAYLAND_DISPLAY". The Windows row's
  // ban on "DISPLAY" therefore rules out both variables.
  for (const std::string& word : row.mentioned)
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  for (const std::string& word : row.not_mentioned)
    EXPECT_EQ(usage.find(word), std::string::npos) << word;
}

// Linux must not name "orvelle.exe" or APPDATA; Windows must name none of the Linux variables.
INSTANTIATE_TEST_SUITE_P(
    Systems, UsageMentionTest,
    ::testing::Values(UsageMentionCase{"Linux",
                                       HostSystem::kLinux,
                                       {"ORVELLE_BACKEND", "x11 or wayland", "WAYLAND_DISPLAY",
                                        "DISPLAY", "XDG_CONFIG_HOME",
                                        "$XDG_CONFIG_HOME/orvelle/ov.cnf", "~/.config", "Ov.hlp"},
                                       {"APPDATA", "orvelle.exe"}},
                      UsageMentionCase{
                          "Windows",
                          HostSystem::kWindows,
                          {"%APPDATA%\\Orvelle\\ov.cnf", "beside orvelle.exe", "Ov.hlp"},
                          {"ORVELLE_BACKEND", "XDG_CONFIG_HOME", "DISPLAY"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvelle_test
