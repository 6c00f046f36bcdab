#include "vcl/fltk/help_text.h"

#include "vcl/help_document.h"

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

std::string page_html(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

}  // namespace

HelpPage help_page_from_text(std::string_view text) {
  const HelpDocument document = ParseHelpDocument(text);
  HelpPage page;
  page.title = document.title.empty() ? std::string(kDefaultTitle) : document.title;
  std::string body = "<h1>" + escaped(page.title) + "</h1>\n";
  for (const HelpDocument::Block& block : document.blocks) {
    const bool heading = block.kind == HelpDocument::Block::Kind::heading;
    body += heading ? "<h2>" : "<p>";
    body += escaped(block.text);
    body += heading ? "</h2>\n" : "</p>\n";
  }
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
