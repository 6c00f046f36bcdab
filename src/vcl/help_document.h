#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The help file's format: the first line is the title, a line starting with "# " is a heading,
// blank lines separate paragraphs, and the lines of a paragraph run on. Each backend's help
// window lays the document out in its own way.
struct HelpDocument {
  struct Block {
    enum class Kind { kHeading, kParagraph };
    Kind kind;
    std::string text;
  };

  std::string title;
  std::vector<Block> blocks;
};

HelpDocument parse_help_document(std::string_view text);

}  // namespace vcl
