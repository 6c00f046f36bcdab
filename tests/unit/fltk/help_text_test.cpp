#include "vcl/fltk/help_text.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpText, TitleHeadingsAndParagraphsBecomeAPage) {
  const auto page = vcl::fltk::help_page_from_text(
      "Orvelle\r\n\r\n# Moving <it>\r\nPress & drag\r\nthe clock.\r\n\r\nSecond paragraph.\r\n");
  EXPECT_EQ(page.title, "Orvelle");
  EXPECT_NE(page.body_html.find("<h2>Moving &lt;it&gt;</h2>"), std::string::npos) << page.body_html;
  EXPECT_NE(page.body_html.find("Press &amp; drag"), std::string::npos) << page.body_html;
  EXPECT_NE(page.body_html.find("the clock."), std::string::npos) << page.body_html;
  EXPECT_NE(page.body_html.find("Second paragraph."), std::string::npos) << page.body_html;
  EXPECT_EQ(page.body_html.find("<it>"), std::string::npos) << page.body_html;
  EXPECT_LT(page.body_html.find("the clock."), page.body_html.find("Second paragraph."));
}

// The window's caption carries the title; a heading repeating it would say it twice.
TEST(HelpText, TitleIsNotRepeatedInTheBody) {
  const auto page = vcl::fltk::help_page_from_text("Orvelle Help\n\n# Menu\nRight-click.\n");
  EXPECT_EQ(page.title, "Orvelle Help");
  EXPECT_EQ(page.body_html.find("Orvelle Help"), std::string::npos) << page.body_html;
}

TEST(HelpText, MissingFileSaysWhereItWasLookedFor) {
  const auto page = vcl::fltk::missing_help_page("/opt/orvelle/Ov.hlp");
  EXPECT_NE(page.body_html.find("/opt/orvelle/Ov.hlp"), std::string::npos) << page.body_html;
}

}  // namespace
