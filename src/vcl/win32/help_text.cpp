#include "vcl/win32/help_text.h"

#include "vcl/help_document.h"

namespace vcl::win32 {
HelpText layout_help_text(std::string_view file_contents) {
  const HelpDocument document = parse_help_document(file_contents);
  HelpText help;
  help.title = document.title;
  for (const HelpDocument::Block& block : document.blocks) {
    help.body += block.text + "\r\n";
    if (block.kind == HelpDocument::Block::Kind::kHeading) {
      help.body += std::string(block.text.size(), '-') + "\r\n";
    } else {
      help.body += "\r\n";
    }
  }
  return help;
}

}  // namespace vcl::win32
