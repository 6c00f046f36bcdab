/*
 * Pins TextFileReader's rules for which bytes end a line and where a Ctrl-Z ends the data. It also
 * checks when a leading byte-order mark is skipped and how TextLimits cut long lines and cap the
 * total data read. Further tests cover the codes a failed open gives and the errors a closed
 * reader throws. Each case writes raw bytes into a fresh TempFolder with write_file and drains the
 * reader through read_limited, which alternates eof and read_line. eof turns true as the last line
 * is returned, so the loop adds no trailing empty line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/text_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::TempFolder;
using orvelle_test::write_file;
using Lines = std::vector<std::string>;

// One line as the reader returned it, with whether a length limit cut it. The defaulted == lets
// EXPECT_EQ compare whole vectors.
struct Line {
  std::string text;
  bool cut;
  bool operator==(const Line&) const = default;
};

// gtest finds this by argument lookup and uses it in failure messages, marking cut lines with "
// cut".
void PrintTo(const Line& line, std::ostream* out) {
  *out << '"' << line.text << '"' << (line.cut ? " cut" : "");
}

// last_line_cut is read right after each read_line because it describes only the latest line.
std::vector<Line> read_limited(const std::string& path, TextLimits limits) {
  TextFileReader reader(path, limits);
  std::vector<Line> lines;
  // With "A\r\nB", this loop runs twice, because eof is already true once B is returned.
  while (!reader.eof()) {
    std::string text = reader.read_line();
    lines.push_back({text, reader.last_line_cut()});
  }
  reader.Close();
  return lines;
}

// Reads with the default limits and keeps only the texts, dropping the cut flags.
Lines read_lines(const std::string& path) {
  Lines texts;
  for (const Line& line : read_limited(path, {}))
    texts.push_back(line.text);
  return texts;
}

TEST(TextFileReader, LinesFollowTheLineEndRules) {
  struct Case {
    const char* name;
    std::string_view contents;
    Lines lines;
  };
  using namespace std::literals;
  // For "A\r\r\nB", the first CR ends A and the CR LF pair ends an empty line. For "A\n\rB", LF
  // ends A, then CR ends an empty line, because CR does not pair with an LF before it. For
  // "A\r\x1A\nB", CR ends A and the Ctrl-Z stops the data before the LF.
  const Case cases[] = {
      {"empty file", ""sv, {}},
      {"last line without line end", "A\r\nB"sv, {"A", "B"}},
      {"CR LF after the last line adds no line", "A\r\n"sv, {"A"}},
      {"CR alone after the last line adds no line", "A\r"sv, {"A"}},
      {"CR alone ends a line", "A\rB"sv, {"A", "B"}},
      {"LF alone ends a line", "A\nB\n"sv, {"A", "B"}},
      {"LF then CR are two line ends", "A\n\rB"sv, {"A", "", "B"}},
      {"only the first LF after CR belongs to the line end", "A\r\n\nB"sv, {"A", "", "B"}},
      {"mixed line ends", "A\nB\r\nC\rD"sv, {"A", "B", "C", "D"}},
      {"CR CR LF holds an empty line", "A\r\r\nB"sv, {"A", "", "B"}},
      {"empty line between lines", "A\r\n\r\nB"sv, {"A", "", "B"}},
      {"file of one line end", "\r\n"sv, {""}},
      {"blank line is kept", "A\r\n \t\r\nB"sv, {"A", " \t", "B"}},
      {"Ctrl-Z at a line start ends the data",
       "A\r\n\x1A"
       "B\r\n"sv,
       {"A"}},
      {"Ctrl-Z inside a line ends it and the data",
       "AB\x1A"
       "CD\r\nE"sv,
       {"AB"}},
      {"Ctrl-Z at the start leaves no data",
       "\x1A"
       "A\r\n"sv,
       {}},
      {"Ctrl-Z between CR and LF", "A\r\x1A\nB"sv, {"A"}},
      {"other bytes are kept as they are", "\0\x01\xFF\x7F\r\n"sv, {"\0\x01\xFF\x7F"s}},
      {"byte-order mark at the start is passed over",
       "\xEF\xBB\xBF"
       "A\r\nB"sv,
       {"A", "B"}},
      {"byte-order mark alone leaves no data", "\xEF\xBB\xBF"sv, {}},
      {"second byte-order mark is kept",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "A"sv,
       {"\xEF\xBB\xBF"
        "A"}},
      {"byte-order mark after the start is kept",
       "A\r\n\xEF\xBB\xBF"
       "B"sv,
       {"A",
        "\xEF\xBB\xBF"
        "B"}},
      {"part of a byte-order mark is kept",
       "\xEF\xBB"
       "A"sv,
       {"\xEF\xBB"
        "A"}},
  };
  // Each case gets its own folder, so no file is left from the previous case.
  for (const auto& [name, contents, lines] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    write_file(folder.file("ov.cnf"), contents);
    EXPECT_EQ(read_lines(folder.file("ov.cnf")), lines);
  }
}

// Reading past the end returns an empty string and leaves eof true instead of throwing.
TEST(TextFileReader, EofTurnsTrueWithTheLastLine) {
  TempFolder folder;
  write_file(folder.file("ov.cnf"), "A\r\nB");
  TextFileReader reader(folder.file("ov.cnf"));
  EXPECT_FALSE(reader.eof());
  EXPECT_EQ(reader.read_line(), "A");
  EXPECT_FALSE(reader.eof());
  EXPECT_EQ(reader.read_line(), "B");
  EXPECT_TRUE(reader.eof());
  EXPECT_EQ(reader.read_line(), "");
  EXPECT_TRUE(reader.eof());
  reader.Close();
}

// The lines take 8 to 12 bytes each with CR LF, for 348,890 bytes in all, far more than one 16 KiB
// piece.
TEST(TextFileReader, ReadsAFileLargerThanOneReadOfTheSystem) {
  TempFolder folder;
  std::string contents;
  Lines expected;
  for (int i = 0; i < 30000; ++i) {
    expected.push_back("line " + std::to_string(i));
    contents += expected.back() + "\r\n";
  }
  write_file(folder.file("ov.cnf"), contents);
  EXPECT_EQ(read_lines(folder.file("ov.cnf")), expected);
}

// The limits keep what the reader holds bounded: a long line comes back cut to the limit, the
// rest of it is passed over, and nothing beyond the limit of data is read, as though the file
// ended there.
TEST(TextFileReader, LimitsCutLongLinesAndEndTheData) {
  struct Case {
    const char* name;
    std::string contents;
    TextLimits limits;
    std::vector<Line> lines;
  };
  // The 100,000-byte line must be passed over through many pieces while only 254 bytes of it are
  // kept.
  const std::string long_line(100000, 'x');
  // With most_data 6, "AB\r\nCD\r\nEF" is read as "AB\r\nCD", so CD ends with the data and is not
  // cut. With most_data 3, only "AB\r" is read, and the CR alone ends AB. The last case has 70,000
  // y's, then CR LF, then "last", 70,006 bytes in all. A limit of 70,004 leaves "la", which fits
  // in 2 bytes and is not cut.
  const Case cases[] = {
      {"line at the limit is whole",
       "ABCD\r\nE",
       {.longest_line = 4},
       {{"ABCD", false}, {"E", false}}},
      {"longer line is cut", "ABCDE\r\nF", {.longest_line = 4}, {{"ABCD", true}, {"F", false}}},
      {"line far longer than a read of the system",
       long_line + "\r\nnext",
       {.longest_line = 254},
       {{std::string(254, 'x'), true}, {"next", false}}},
      {"cut last line without line end", "ABCDE", {.longest_line = 4}, {{"ABCD", true}}},
      {"data ends at the limit", "ABCDEFGH", {.most_data = 5}, {{"ABCDE", false}}},
      {"line end just beyond the limit is absent",
       "AB\r\nCD\r\nEF",
       {.most_data = 6},
       {{"AB", false}, {"CD", false}}},
      {"LF beyond the limit is absent", "AB\r\nC", {.most_data = 3}, {{"AB", false}}},
      {"Ctrl-Z beyond the limit is never seen",
       "AB\r\nC\x1A"
       "D",
       {.most_data = 5},
       {{"AB", false}, {"C", false}}},
      {"limit far beyond a read of the system",
       std::string(70000, 'y') + "\r\nlast",
       {.longest_line = 2, .most_data = 70004},
       {{"yy", true}, {"la", false}}},
  };
  for (const auto& [name, contents, limits, lines] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    write_file(folder.file("ov.cnf"), contents);
    EXPECT_EQ(read_limited(folder.file("ov.cnf"), limits), lines);
  }
}

// What follows a Ctrl-Z is never read, so the reader says whether anything does: a file ended
// by a Ctrl-Z alone hides nothing, one with text after it does, wherever the text stands.
TEST(TextFileReader, SaysWhetherTextFollowsTheEndMark) {
  struct Case {
    const char* name;
    std::string contents;
    TextLimits limits;
    bool text_after;
  };
  // The reader takes the file in pieces of 16 KiB; this mark ends the first piece.
  const std::string far_mark = std::string(16383, 'x') + "\x1A";
  // A lone CR LF after the mark counts as text. In the last case, the mark is the third byte and
  // lies within most_data 3, while C lies beyond the limit, yet it still counts as text after the
  // mark.
  const Case cases[] = {
      {"no end mark", "A\r\nB\r\n", {}, false},
      {"end mark as the last byte", "A\r\n\x1A", {}, false},
      {"lines after the end mark",
       "A\r\n\x1A"
       "B\r\n",
       {},
       true},
      {"one line end after the end mark", "A\r\n\x1A\r\n", {}, true},
      {"end mark as the last byte of a read of the system", far_mark, {}, false},
      {"text in the next read of the system", far_mark + "B", {}, true},
      {"end mark at the limit of data",
       "AB\x1A"
       "C",
       {.most_data = 3},
       true},
  };
  for (const auto& [name, contents, limits, text_after] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    write_file(folder.file("ov.cnf"), contents);
    TextFileReader reader(folder.file("ov.cnf"), limits);
    // The reader is drained first, so it has reached the mark before being asked.
    while (!reader.eof())
      reader.read_line();
    EXPECT_EQ(reader.text_after_end_mark(), text_after);
    reader.Close();
  }
}

// A missing file or folder gives 2. A path through a plain file or a 300-character name gives 3. A
// folder, a FIFO or /dev/null gives 5.
TEST(TextFileReader, OpenFailuresCarryTheirCodes) {
  TempFolder folder;
  write_file(folder.file("plain"), "A\r\n");
  ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0755), 0);
  // A FIFO would block an ordinary open until some writer came along.
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
  struct Case {
    std::string path;
    int code;
  };
  const Case cases[] = {
      {folder.file("missing"), 2},
      {folder.file("missing-folder/ov.cnf"), 2},
      {folder.file("plain/ov.cnf"), 3},
      {folder.file(std::string(300, 'n')), 3},
      {folder.file("folder"), 5},
      {folder.file("fifo"), 5},
      {"/dev/null", 5},
  };
  for (const auto& [path, code] : cases) {
    SCOPED_TRACE(path);
    try {
      TextFileReader reader(path);
      ADD_FAILURE() << "opened";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), code);
    }
  }
}

// Every call after Close throws, including eof and a second Close.
TEST(TextFileReader, AClosedReaderCannotBeRead) {
  TempFolder folder;
  write_file(folder.file("ov.cnf"), "A\r\nB");
  TextFileReader reader(folder.file("ov.cnf"));
  reader.Close();
  EXPECT_THROW(reader.read_line(), EInOutError);
  EXPECT_THROW(reader.eof(), EInOutError);
  EXPECT_THROW(reader.Close(), EInOutError);
}

}  // namespace
}  // namespace rtl
