#pragma once

#include <string>
#include <string_view>

namespace vcl::win32 {

// Our help file, laid out for a plain text view: the first line is the title, a line starting
// with "# " is a heading, blank lines separate paragraphs, and the lines of a paragraph run on.
struct HelpText {
  std::string title;
  // Lines end in CR LF, as the system's text controls expect.
  std::string body;
};

HelpText layout_help_text(std::string_view file_contents);

}  // namespace vcl::win32
