#include "vcl/fltk/help_text.h"

#include "vcl/help_document.h"

namespace vcl::fltk {
namespace {

constexpr std::string_view kDefaultTitle = "Help";

std::string escaped(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '&':
        html += "&amp;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

}  // namespace

HelpPage help_page_from_text(std::string_view text) {
  const HelpDocument document = parse_help_document(text);
  HelpPage page;
  page.title = document.title.empty() ? std::string(kDefaultTitle) : document.title;
  for (const HelpDocument::Block& block : document.blocks) {
    const bool heading = block.kind == HelpDocument::Block::Kind::kHeading;
    page.body_html += heading ? "<h2>" : "<p>";
    page.body_html += escaped(block.text);
    page.body_html += heading ? "</h2>\n" : "</p>\n";
  }
  return page;
}

HelpPage missing_help_page(std::string_view path) {
  HelpPage page;
  page.title = std::string(kDefaultTitle);
  page.body_html = "<p>The help file " + escaped(path) + " could not be found.</p>";
  return page;
}

}  // namespace vcl::fltk
