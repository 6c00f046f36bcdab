#include "vcl/fltk/help_text.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpText, TitleHeadingsAndParagraphsBecomeAPage) {
  const auto page = vcl::fltk::help_page_from_text(
      "Orvelle\r\n\r\n# Moving <it>\r\nPress & drag\r\nthe clock.\r\n\r\nSecond paragraph.\r\n");
  EXPECT_EQ(page.title, "Orvelle");
  EXPECT_NE(page.html.find("<h2>Moving &lt;it&gt;</h2>"), std::string::npos) << page.html;
  EXPECT_NE(page.html.find("Press &amp; drag"), std::string::npos) << page.html;
  EXPECT_NE(page.html.find("the clock."), std::string::npos) << page.html;
  EXPECT_NE(page.html.find("Second paragraph."), std::string::npos) << page.html;
  EXPECT_EQ(page.html.find("<it>"), std::string::npos) << page.html;
  EXPECT_LT(page.html.find("the clock."), page.html.find("Second paragraph."));
}

TEST(HelpText, MissingFileSaysWhereItWasLookedFor) {
  const auto page = vcl::fltk::missing_help_page("/opt/orvelle/Ov.hlp");
  EXPECT_NE(page.html.find("/opt/orvelle/Ov.hlp"), std::string::npos) << page.html;
}

}  // namespace
