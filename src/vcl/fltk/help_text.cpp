#include "vcl/fltk/help_text.h"

#include <utility>

namespace vcl::fltk {
namespace {

constexpr std::string_view kDefaultTitle = "Help";
// The view draws every line of a block it shows, at coordinates that X cuts to 16 bits: a block
// taller than that wraps round over the lines above it, and every redraw costs all its lines.
// So the text is laid out here, line by line, and set in blocks of this many lines.
constexpr int kLinesPerBlock = 32;

// By number: the view looks a named entity up through its whole table of names, which costs
// seconds over a mebibyte of them.
std::string escaped(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '<':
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
    // Closing a paragraph starts the view's next block on the next line; a heading's next block
    // opens as a heading again, to keep its font, with a heading's space above it.
    const std::string_view next_block = heading ? "</h2><h2>" : "</p>";
    int line = 0;
    for (const std::string_view piece :
         wrapped_lines(block.text, line_width, heading ? fonts.heading : fonts.paragraph)) {
      if (line > 0)
        html += line % kLinesPerBlock == 0 ? next_block : "<br>";
      html += escaped(piece);
      ++line;
    }
    html += heading ? "</h2>\n" : "</p>\n";
  }
  return html;
}

}  // namespace vcl::fltk
