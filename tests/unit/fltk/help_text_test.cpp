#include "vcl/fltk/help_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every character one unit wide, headings' two: lines this wide never break ordinary words.
constexpr int kWideLine = 1000;
const vcl::fltk::HelpFonts kFonts = {[](std::string_view) { return 1; },
                                     [](std::string_view) { return 2; }};

std::string body_of(const vcl::fltk::HelpPage& page, int line_width = kWideLine) {
  return vcl::fltk::body_html(page.document, line_width, kFonts);
}

TEST(HelpText, TitleHeadingsAndParagraphsBecomeAPage) {
  const auto page = vcl::fltk::help_page_from_text(
      "Orvelle\r\n\r\n# Moving <it>\r\nPress & drag\r\nthe clock.\r\n\r\nSecond paragraph.\r\n");
  const std::string body = body_of(page);
  EXPECT_EQ(page.title, "Orvelle");
  EXPECT_NE(body.find("<h2>Moving &#60;it&#62;</h2>"), std::string::npos) << body;
  EXPECT_NE(body.find("Press &#38; drag"), std::string::npos) << body;
  EXPECT_NE(body.find("the clock."), std::string::npos) << body;
  EXPECT_NE(body.find("Second paragraph."), std::string::npos) << body;
  EXPECT_EQ(body.find("<it>"), std::string::npos) << body;
  EXPECT_LT(body.find("the clock."), body.find("Second paragraph."));
}

// The window's caption carries the title; a heading repeating it would say it twice.
TEST(HelpText, TitleIsNotRepeatedInTheBody) {
  const auto page = vcl::fltk::help_page_from_text("Orvelle Help\n\n# Menu\nRight-click.\n");
  EXPECT_EQ(page.title, "Orvelle Help");
  EXPECT_EQ(body_of(page).find("Orvelle Help"), std::string::npos) << body_of(page);
}

TEST(HelpText, MissingFileSaysWhereItWasLookedFor) {
  const auto page = vcl::fltk::missing_help_page("/opt/orvelle/Ov.hlp");
  EXPECT_NE(body_of(page).find("/opt/orvelle/Ov.hlp"), std::string::npos) << body_of(page);
}

// A run too wide for the line goes on in new lines of the view, each piece escaped on its own,
// and a heading breaks by its own, larger font.
TEST(HelpText, RunsWiderThanTheLineBreakIntoLinesOfTheView) {
  const auto page = vcl::fltk::help_page_from_text("T\n# abcdef\n\na<bcdefg h\n");
  EXPECT_EQ(body_of(page, 4), "<h2>ab<br>cd<br>ef</h2>\n<p>a&#60;bc<br>defg h</p>\n");
}

}  // namespace
