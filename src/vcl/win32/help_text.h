#pragma once

#include <string>
#include <string_view>

#include "vcl/help_document.h"

namespace vcl::win32 {

// Our help file, laid out for a plain text view: the first line is the title, a line starting
// with "# " is a heading, blank lines separate paragraphs, and the lines of a paragraph run on.
struct HelpText {
  std::string title;
  // Lines end in CR LF, as the system's text controls expect.
  std::string body;
};

// The text view could wrap the paragraphs itself, but it measures the whole rest of a line at
// every line it wraps, which takes minutes on a long one; so each paragraph comes in lines that
// fit `line_width` already, and runs without a space break where they reach it.
HelpText layout_help_text(const HelpDocument& document, int line_width,
                          const CharacterWidth& width_of);
HelpText layout_help_text(std::string_view file_contents, int line_width,
                          const CharacterWidth& width_of);

}  // namespace vcl::win32
