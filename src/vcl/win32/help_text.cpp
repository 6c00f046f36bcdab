/*
 * Turns a help document into a title and a CR LF body for a text view. Each block is wrapped to
 * `line_width` by `width_of`, a heading is followed by a dashed underline and a paragraph by a
 * blank line.
 */
#include "vcl/win32/help_text.h"

namespace vcl::win32 {
namespace {

// The text as lines of the view, ended in CR LF.
std::string lines_of(std::string_view text, int line_width, const CharacterWidth& width_of) {
  std::string lines;
  for (const std::string_view line : wrapped_lines(text, line_width, width_of)) {
    lines += line;
    lines += "\r\n";
  }
  return lines;
}

}  // namespace

HelpText layout_help_text(std::string_view file_contents, int line_width,
                          const CharacterWidth& width_of) {
  return layout_help_text(parse_help_document(file_contents), line_width, width_of);
}

HelpText layout_help_text(const HelpDocument& document, int line_width,
                          const CharacterWidth& width_of) {
  HelpText help;
  help.title = document.title;
  for (const HelpDocument::Block& block : document.blocks) {
    help.body += lines_of(block.text, line_width, width_of);
    if (block.kind == HelpDocument::Block::Kind::kHeading) {
      // The underline has one dash per byte of the heading and is wrapped like text, so an
      // underline wider than the view spans lines.
      help.body += lines_of(std::string(block.text.size(), '-'), line_width, width_of);
    } else {
      help.body += "\r\n";
    }
  }
  return help;
}

}  // namespace vcl::win32
