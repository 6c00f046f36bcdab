/*
 * Feeds small help files to layout_help_text and checks the title and body it returns. The first
 * line becomes the title, headings starting with # are underlined with dashes, the lines of a
 * paragraph are joined with spaces, every line ends in CRLF, and lines wrap at the given width
 * using a measure that always returns 1.
 */
#include "vcl/win32/help_text.h"
#include "gtest/gtest.h"

namespace {

struct HelpCase {
  const char* name;
  const char* file;
  const char* title;
  const char* body;
  // Every character one unit wide; lines this wide never break ordinary words.
  int line_width = 1000;
};

// Each row gives a name, the input file, the expected title and body, and optionally a width; each
// paragraph in the body ends with a blank line, and an empty file gives an empty title and body.
const HelpCase kHelpCases[] = {
    {"TitleAlone", "Orvelle\n", "Orvelle", ""},
    {"HeadingIsUnderlined", "T\n# Menu\nText\n", "T", "Menu\r\n----\r\nText\r\n\r\n"},
    {"LinesOfAParagraphRunOn", "T\nOne\ntwo\n\nThree\n", "T", "One two\r\n\r\nThree\r\n\r\n"},
    {"CarriageReturnsAreDropped", "T\r\nA\r\n\r\nB\r\n", "T", "A\r\n\r\nB\r\n\r\n"},
    {"HeadingEndsAParagraph", "T\nA\n# H\nB", "T", "A\r\n\r\nH\r\n-\r\nB\r\n\r\n"},
    {"EmptyFile", "", "", ""},
    {"LongRunEndsItsLinesAtTheWidth", "T\nabcdefghij kl\n", "T", "abcd\r\nefgh\r\nij\r\nkl\r\n\r\n",
     4},
    {"ParagraphWrapsAtTheLastSpaceThatFits", "T\none two three\n", "T", "one two\r\nthree\r\n\r\n",
     7},
    {"LongHeadingAndItsUnderlineBreak", "T\n# abcdef\n", "T", "abcd\r\nef\r\n----\r\n--\r\n", 4},
};

class HelpLayout : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpLayout, GivesTitleAndBody) {
  const HelpCase& help = GetParam();
  const auto laid_out =
      vcl::win32::layout_help_text(help.file, help.line_width, [](std::string_view) { return 1; });
  EXPECT_EQ(laid_out.title, help.title);
  EXPECT_EQ(laid_out.body, help.body);
}

INSTANTIATE_TEST_SUITE_P(Files, HelpLayout, testing::ValuesIn(kHelpCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
