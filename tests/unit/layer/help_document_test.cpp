#include "vcl/help_document.h"

#include <gtest/gtest.h>

namespace {

using Kind = vcl::HelpDocument::Block::Kind;

TEST(HelpDocument, TitleHeadingsAndRunningParagraphs) {
  const auto document = vcl::ParseHelpDocument(
      "Orvelle\r\n\r\n# Moving\r\nPress and drag\r\nthe clock.\r\n \t\r\nSecond.\r\n# Menu\nLast");
  EXPECT_EQ(document.title, "Orvelle");
  const std::vector<std::pair<Kind, std::string>> expected = {
      {Kind::heading, "Moving"},
      {Kind::paragraph, "Press and drag the clock."},
      {Kind::paragraph, "Second."},
      {Kind::heading, "Menu"},
      {Kind::paragraph, "Last"},
  };
  ASSERT_EQ(document.blocks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(document.blocks[i].kind, expected[i].first) << i;
    EXPECT_EQ(document.blocks[i].text, expected[i].second) << i;
  }
}

TEST(HelpDocument, EmptyOrUntitledTextHasNoTitle) {
  EXPECT_EQ(vcl::ParseHelpDocument("").title, "");
  EXPECT_TRUE(vcl::ParseHelpDocument("").blocks.empty());
  EXPECT_EQ(vcl::ParseHelpDocument("  \r\nText").title, "");
}

}  // namespace
