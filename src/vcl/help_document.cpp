#include "vcl/help_document.h"

namespace vcl {
namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos)
      break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

HelpDocument parse_help_document(std::string_view text) {
  const auto lines = lines_of(text);
  HelpDocument document;
  if (!lines.empty() && !is_blank(lines.front()))
    document.title = lines.front();
  bool in_paragraph = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (is_blank(line)) {
      in_paragraph = false;
    } else if (line.starts_with("# ")) {
      document.blocks.push_back({HelpDocument::Block::Kind::kHeading, std::string(line.substr(2))});
      in_paragraph = false;
    } else if (in_paragraph) {
      document.blocks.back().text += ' ';
      document.blocks.back().text += line;
    } else {
      document.blocks.push_back({HelpDocument::Block::Kind::kParagraph, std::string(line)});
      in_paragraph = true;
    }
  }
  return document;
}

}  // namespace vcl
