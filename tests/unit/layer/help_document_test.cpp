/*
 * Checks the help text pipeline: parsing text into a title, headings and paragraphs, finding
 * forced breaks inside runs wider than a line, wrapping paragraphs at spaces, and cutting text at
 * byte offsets. Widths come from a per-character function. test_width makes W three units and
 * every other character one, so each case can be worked out by hand.
 */
#include "vcl/help_document.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Kind = vcl::HelpDocument::Block::Kind;

TEST(HelpDocument, TitleHeadingsAndRunningParagraphs) {
  // Both "\r\n" and a bare "\n" end a line, and a line of only a space and a tab separates
  // paragraphs. Adjacent lines are joined with one space, so "Press and drag" and "the clock."
  // form one paragraph.
  const auto document = vcl::parse_help_document(
      "Orvelle\r\n\r\n# Moving\r\nPress and drag\r\nthe clock.\r\n \t\r\nSecond.\r\n# Menu\nLast");
  EXPECT_EQ(document.title, "Orvelle");
  const std::vector<std::pair<Kind, std::string>> expected = {
      {Kind::kHeading, "Moving"},    {Kind::kParagraph, "Press and drag the clock."},
      {Kind::kParagraph, "Second."}, {Kind::kHeading, "Menu"},
      {Kind::kParagraph, "Last"},
  };
  ASSERT_EQ(document.blocks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(document.blocks[i].kind, expected[i].first) << i;
    EXPECT_EQ(document.blocks[i].text, expected[i].second) << i;
  }
}

TEST(HelpDocument, EmptyOrUntitledTextHasNoTitle) {
  EXPECT_EQ(vcl::parse_help_document("").title, "");
  EXPECT_TRUE(vcl::parse_help_document("").blocks.empty());
  // A blank first line gives an empty title.
  EXPECT_EQ(vcl::parse_help_document("  \r\nText").title, "");
}

// One unit a character, three for a W: the line is four units wide unless a row says otherwise.
int test_width(std::string_view character) {
  return character == "W" ? 3 : 1;
}

TEST(HelpDocument, RunsWiderThanTheLineBreakWhereTheyReachIt) {
  struct Case {
    const char* name;
    std::string text;
    int line_width;
    std::vector<std::size_t> breaks;
  };
  // "aWbW" at width 4: a + W = 4 fills the line, so b at byte 2 starts a new one. "aWb" at width
  // 2: W alone is wider than the line, so it stands between breaks at bytes 1 and 2. é is two
  // bytes, so four of them end at byte 8.
  const Case cases[] = {
      {"words that fit stay whole", "ab cd", 4, {}},
      {"a run exactly the line's width stays whole", "abcd", 4, {}},
      {"one character more breaks before it", "abcde", 4, {4}},
      {"a long run breaks at every line", "abcdefghij", 4, {4, 8}},
      {"a space starts a new run", "abc defgh", 4, {8}},
      {"a tab starts a new run", "abcd\tefgh", 4, {}},
      {"two-byte characters stay whole", "\u00e9\u00e9\u00e9\u00e9\u00e9", 4, {8}},
      {"three-byte characters stay whole", "\u20ac\u20ac\u20ac\u20ac\u20ac", 4, {12}},
      {"four-byte characters stay whole", "\U0001F600\U0001F600\U0001F600", 2, {8}},
      {"wide characters fill the line sooner", "aWbW", 4, {2}},
      {"a character wider than the line stands alone", "aWb", 2, {1, 2}},
      {"bytes that are not UTF-8 still break", std::string(40, '\x80'), 4, {16, 32}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::forced_line_breaks(c.text, c.line_width, test_width), c.breaks) << c.name;
  }
}

TEST(HelpDocument, AMebibyteRunBreaksIntoLinesOfTheWidth) {
  const std::string run(1 << 20, 'x');
  const auto breaks = vcl::forced_line_breaks(run, 500, test_width);
  // 2^20 = 1048576 bytes at 500 per line gives 2097 breaks, and the last piece holds the remaining
  // 76 bytes.
  ASSERT_EQ(breaks.size(), run.size() / 500);
  const auto pieces = vcl::pieces_between(run, breaks);
  ASSERT_EQ(pieces.size(), breaks.size() + 1);
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    EXPECT_EQ(pieces[i].size(), 500u) << i;
  EXPECT_EQ(pieces.back().size(), run.size() % 500);
}

TEST(HelpDocument, WrappedLinesEndAtTheLastSpaceThatFits) {
  struct Case {
    const char* name;
    std::string text;
    int line_width;
    std::vector<std::string_view> lines;
  };
  // "WW a" at width 5: WW is 6 units, so the first W stands alone, and "W a" is 3 + 1 + 1 = 5,
  // which fits. "abcdef g" at width 4: the run breaks after abcd, and the rest "ef" takes " g" in
  // for 4 units.
  const Case cases[] = {
      {"a short paragraph is one line", "ab cd", 5, {"ab cd"}},
      {"a line exactly the width keeps its last word", "ab cd ef", 5, {"ab cd", "ef"}},
      {"one unit less moves the word on", "ab cd ef", 4, {"ab", "cd", "ef"}},
      {"a long run breaks at the edge and the next word follows it",
       "ab cdefghij k",
       4,
       {"ab", "cdef", "ghij", "k"}},
      {"the end of a broken run takes the next word in", "abcdef g", 4, {"abcd", "ef g"}},
      {"wide characters count their width", "WW a", 5, {"W", "W a"}},
      {"an empty paragraph is one empty line", "", 4, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::wrapped_lines(c.text, c.line_width, test_width), c.lines) << c.name;
  }
}

TEST(HelpDocument, PiecesBetweenBreaksKeepEveryByte) {
  EXPECT_EQ(vcl::pieces_between("abcdefghij", {4, 8}),
            (std::vector<std::string_view>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(vcl::pieces_between("abc", {}), (std::vector<std::string_view>{"abc"}));
}

}  // namespace
