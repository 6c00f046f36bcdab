#pragma once

#include <string>
#include <string_view>

namespace vcl::fltk {

// A help page as the help window shows it: the title goes on the window, the body's headings
// and paragraphs into its view.
struct HelpPage {
  std::string title;
  std::string body_html;
};

// The help text format: the first line is the title, a line starting with "# " a heading, and
// blank lines separate paragraphs.
HelpPage help_page_from_text(std::string_view text);

// What the help window says when the help file is not there.
HelpPage missing_help_page(std::string_view path);

}  // namespace vcl::fltk
