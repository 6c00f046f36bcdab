#pragma once

#include <string>
#include <string_view>

#include "vcl/help_document.h"

namespace vcl::fltk {

// A help page as the help window shows it: the title goes on the window, the body's headings
// and paragraphs into its view.
struct HelpPage {
  std::string title;
  HelpDocument document;
};

// The help text format: the first line is the title, a line starting with "# " a heading, and
// blank lines separate paragraphs.
HelpPage help_page_from_text(std::string_view text);

// What the help window says when the help file is not there.
HelpPage missing_help_page(std::string_view path);

// How wide the view draws each character, in paragraphs and in headings.
struct HelpFonts {
  CharacterWidth paragraph;
  CharacterWidth heading;
};

// The page's body as the view's HTML for lines `line_width` wide: a run of characters without
// a space that is wider than that is broken where it reaches the edge.
std::string body_html(const HelpDocument& document, int line_width, const HelpFonts& fonts);

}  // namespace vcl::fltk
