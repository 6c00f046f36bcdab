#include "vcl/fltk/help_text.h"

#include <vector>

namespace vcl::fltk {
namespace {

constexpr std::string_view kDefaultTitle = "Help";

std::string escaped(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '&':
        html += "&amp;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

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

std::string page_html(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

}  // namespace

HelpPage help_page_from_text(std::string_view text) {
  const auto lines = lines_of(text);
  HelpPage page;
  page.title = lines.empty() || is_blank(lines.front()) ? std::string(kDefaultTitle)
                                                        : std::string(lines.front());
  std::string body = "<h1>" + escaped(page.title) + "</h1>\n";
  bool in_paragraph = false;
  const auto end_paragraph = [&] {
    if (in_paragraph)
      body += "</p>\n";
    in_paragraph = false;
  };
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (is_blank(line)) {
      end_paragraph();
    } else if (line.starts_with("# ")) {
      end_paragraph();
      body += "<h2>" + escaped(line.substr(2)) + "</h2>\n";
    } else {
      body += in_paragraph ? "\n" : "<p>";
      body += escaped(line);
      in_paragraph = true;
    }
  }
  end_paragraph();
  page.html = page_html(escaped(page.title), body);
  return page;
}

HelpPage missing_help_page(std::string_view path) {
  HelpPage page;
  page.title = std::string(kDefaultTitle);
  page.html =
      page_html(page.title, "<p>The help file " + escaped(path) + " could not be found.</p>");
  return page;
}

}  // namespace vcl::fltk
