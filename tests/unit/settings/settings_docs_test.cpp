/*
 * Keeps the README's settings table and the fuzzer dictionary in step with the settings the clock
 * itself holds. Helper functions render each Setting's kind, a variant of Position, Colour, Switch
 * or SizeName, into an Accepted text and a Default text. expected_readme_table joins these in
 * kSettings order, readme_table cuts the matching block out of the README, and the first test
 * compares the two. The second test checks that config.dict holds the header, every key and every
 * size name, each wrapped in double quotes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include "app/clock_sizes.h"
#include "settings/config_file.h"
#include "settings/settings_table.h"

namespace {

std::string read_source_file(const std::string& relative_path) {
  // The source root comes from a compile-time definition, so the checked-in files are found from
  // any build folder; binary mode keeps carriage returns, so a README saved with CRLF line ends
  // will not match the expected rows.
  std::ifstream file(std::string(ORVELLE_SOURCE_DIR) + "/" + relative_path, std::ios::binary);
  // A file that will not open fails the test but still yields an empty string, which then fails
  // the comparisons as well.
  EXPECT_TRUE(file.is_open()) << relative_path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string hexadecimal(vcl::TColor colour) {
  std::ostringstream text;
  // Writes the value in upper-case hexadecimal after a dollar sign, so 255 gives $FF.
  text << '$' << std::uppercase << std::hex << colour;
  return text.str();
}

std::string size_names() {
  std::string names;
  // Each size appears as its name in backquotes followed by its pixel count in parentheses, with a
  // comma before every entry after the first.
  for (const ClockSize& size : kClockSizes)
    names += (names.empty() ? "`" : ", `") + std::string(size.name) + "` (" +
             std::to_string(size.pixels) + ")";
  return names;
}

// Any kind other than Position, Colour or Switch falls through to the list of size names.
std::string accepted(const Setting& setting) {
  if (std::holds_alternative<Position>(setting.kind))
    return "any number that, with the other edge, shows a quarter of the clock on a monitor";
  if (std::holds_alternative<Colour>(setting.kind))
    return "any number";
  if (std::holds_alternative<Switch>(setting.kind))
    return "0 (off) or any other number (on)";
  return size_names();
}

std::string default_value(const Setting& setting) {
  if (const auto* position = std::get_if<Position>(&setting.kind)) {
    const bool horizontal = position->axis == Position::Axis::kHorizontal;
    if (!position->at_far_edge_by_default)
      return horizontal ? "main monitor's work area's left edge"
                        : "main monitor's work area's top edge";
    // A position kept at the far edge defaults to that edge less the clock's size, so the whole
    // clock stays inside the work area.
    return horizontal ? "main monitor's work area's right edge - clock width"
                      : "main monitor's work area's bottom edge - clock height";
  }
  if (const auto* colour = std::get_if<Colour>(&setting.kind))
    return std::to_string(colour->default_colour) + " (" + hexadecimal(colour->default_colour) +
           ")";
  if (const auto* on_off = std::get_if<Switch>(&setting.kind))
    return on_off->default_on ? "1 (on)" : "0 (off)";
  // Reaching this line with a kind other than SizeName would throw std::bad_variant_access.
  return "`" + std::string(std::get<SizeName>(setting.kind).default_size) + "`";
}

// The table as the README shows it, one row per key in the file's order.
std::string expected_readme_table() {
  // The header begins with the same text that readme_table searches for, so both tables start at
  // the same row.
  std::string table = "| Key | Holds | Accepted | Default |\n|---|---|---|---|\n";
  for (const Setting& setting : kSettings) {
    table += "| `" + std::string(setting.key) + "` | " + std::string(setting.meaning) + " | " +
             accepted(setting) + " | " + default_value(setting) + " |\n";
  }
  return table;
}

// The README's table: from its header row up to the first line that is no table row.
std::string readme_table(const std::string& readme) {
  const std::size_t start = readme.find("| Key | Holds |");
  // With no header found the result is empty, and the comparison with the expected table fails.
  if (start == std::string::npos)
    return {};
  std::istringstream lines(readme.substr(start));
  std::string table;
  // Collection stops at the first line that does not start with a pipe, such as the blank line
  // after the table, so the prose below it is never compared.
  for (std::string line; std::getline(lines, line) && line.starts_with('|');)
    table += line + '\n';
  return table;
}

TEST(SettingsDocsTest, ReadmeTableShowsEverySettingAsTheClockHasIt) {
  EXPECT_EQ(readme_table(read_source_file("README.md")), expected_readme_table())
      << "Put this table in README.md's section on settings:\n"
      << expected_readme_table();
}

// The fuzzer reaches past the header and into every branch of the reader only with these words.
TEST(SettingsDocsTest, FuzzerDictionaryHoldsTheHeaderEveryKeyAndEverySizeName) {
  std::istringstream lines(read_source_file("tests/fuzz/config.dict"));
  std::set<std::string> entries;
  // Each dictionary line is taken whole, so an entry must stand alone on its line, with nothing
  // before or after it.
  for (std::string line; std::getline(lines, line);)
    entries.insert(line);
  std::set<std::string> wanted{"\"" + std::string(kConfigHeader) + "\""};
  for (const Setting& setting : kSettings)
    wanted.insert("\"" + std::string(setting.key) + "\"");
  for (const ClockSize& size : kClockSizes)
    wanted.insert("\"" + std::string(size.name) + "\"");
  // Only presence is checked; extra entries in the dictionary still pass.
  for (const std::string& entry : wanted)
    EXPECT_TRUE(entries.contains(entry)) << "tests/fuzz/config.dict lacks " << entry;
}

}  // namespace
