#pragma once

#include <cstddef>
#include <functional>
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

// The width of one character of UTF-8 text (one byte, or a lead byte and what continues it).
using CharacterWidth = std::function<int(std::string_view character)>;

// A view wraps lines only at spaces, so a run of characters without one would stand as a single
// line past its edge, far beyond what a window system draws. Gives where such runs must break
// so that every piece fits in `line_width`: the offsets into `text` at which a new line starts.
// A character wider than the line still gets a line of its own.
std::vector<std::size_t> forced_line_breaks(std::string_view text, int line_width,
                                            const CharacterWidth& width_of);

// The text in lines no wider than `line_width`, for a view whose own wrapping costs too much on
// long lines: a line ends at the last space that lets it fit (the space goes), and a run too
// wide for any line breaks where it reaches the edge.
std::vector<std::string_view> wrapped_lines(std::string_view text, int line_width,
                                            const CharacterWidth& width_of);

// `text` cut at `breaks` (as forced_line_breaks gives them), in order.
std::vector<std::string_view> pieces_between(std::string_view text,
                                             const std::vector<std::size_t>& breaks);

}  // namespace vcl
