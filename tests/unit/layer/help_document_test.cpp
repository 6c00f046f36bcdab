#include "vcl/help_document.h"

#include <gtest/gtest.h>

namespace {

using Kind = vcl::HelpDocument::Block::Kind;

TEST(HelpDocument, TitleHeadingsAndRunningParagraphs) {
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
  EXPECT_EQ(vcl::parse_help_document("  \r\nText").title, "");
}

}  // namespace
