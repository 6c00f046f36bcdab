#include "vcl/win32/help_text.h"

#include <vector>

namespace vcl::win32 {
namespace {

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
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

}  // namespace

HelpText layout_help_text(std::string_view file_contents) {
  const std::vector<std::string_view> lines = split_lines(file_contents);
  HelpText help;
  if (lines.empty())
    return help;
  help.title = lines.front();
  std::string paragraph;
  auto end_block = [&] {
    if (paragraph.empty())
      return;
    help.body += paragraph + "\r\n\r\n";
    paragraph.clear();
  };
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      end_block();
    } else if (line.starts_with("# ")) {
      end_block();
      const std::string_view heading = line.substr(2);
      help.body += std::string(heading) + "\r\n" + std::string(heading.size(), '-') + "\r\n";
    } else {
      if (!paragraph.empty())
        paragraph += ' ';
      paragraph += line;
    }
  }
  end_block();
  return help;
}

}  // namespace vcl::win32
