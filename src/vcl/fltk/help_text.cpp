/*
 * Turns help text into a titled HelpPage, and a parsed document into the HTML body the help view
 * shows. body_html wraps each block in h2 or p and splits it where forced_line_breaks says a run
 * is too wide for the block's font. It joins the pieces with <br> and escapes markup characters by
 * number.
 */
#include "vcl/fltk/help_text.h"

#include <utility>

namespace vcl::fltk {
namespace {

constexpr std::string_view kDefaultTitle = "Help";

// By number: the view looks a named entity up through its whole table of names, which costs
// seconds over a mebibyte of them.
std::string escaped(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '<':
        // For example, "a<b" becomes "a&#60;b".
        html += "&#60;";
        break;
      case '>':
        html += "&#62;";
        break;
      case '&':
        html += "&#38;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

}  // namespace

HelpPage help_page_from_text(std::string_view text) {
  HelpDocument document = parse_help_document(text);
  HelpPage page;
  // A document whose title is empty is shown as "Help".
  page.title = document.title.empty() ? std::string(kDefaultTitle) : document.title;
  page.document = std::move(document);
  return page;
}

HelpPage missing_help_page(std::string_view path) {
  HelpPage page;
  page.title = std::string(kDefaultTitle);
  page.document.blocks.push_back({HelpDocument::Block::Kind::kParagraph,
                                  "The help file " + std::string(path) + " could not be found."});
  return page;
}

std::string body_html(const HelpDocument& document, int line_width, const HelpFonts& fonts) {
  std::string html;
  for (const HelpDocument::Block& block : document.blocks) {
    const bool heading = block.kind == HelpDocument::Block::Kind::kHeading;
    html += heading ? "<h2>" : "<p>";
    const auto breaks =
        forced_line_breaks(block.text, line_width, heading ? fonts.heading : fonts.paragraph);
    // Every piece but the first is preceded by <br>; a block with no pieces gives an empty
    // element.
    bool first = true;
    for (const std::string_view piece : pieces_between(block.text, breaks)) {
      if (!first)
        html += "<br>";
      html += escaped(piece);
      first = false;
    }
    html += heading ? "</h2>\n" : "</p>\n";
  }
  return html;
}

}  // namespace vcl::fltk
