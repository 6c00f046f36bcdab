/*
 * Parses the help text into a title and heading or paragraph blocks, and lays paragraph text out
 * in lines by measured width. Text is split into lines with any trailing carriage return removed.
 * Widths are summed per character, a character being a lead byte plus up to three continuation
 * bytes. wrapped_lines packs space-separated words greedily; a word that starts a line goes
 * through forced_line_breaks, and pieces_between cuts it at those offsets. The views that
 * lines_of, wrapped_lines and pieces_between return point into the caller's text, which must
 * outlive them.
 */
#include "vcl/help_document.h"

#include <algorithm>

namespace vcl {
namespace {

// A trailing newline adds no empty line, because the loop stops once the text runs out; "a\r\n\nb"
// gives "a", "", "b".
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
  // An empty line, or one of only spaces and tabs, counts as blank.
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool is_break_point(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A character's bytes: the lead and up to three bytes that continue it. Text that is not UTF-8
// still breaks, never more than three bytes from where it would.
std::size_t character_length(std::string_view text, std::size_t at) {
  constexpr std::size_t kLongestCharacter = 4;
  std::size_t length = 1;
  // Stops at the end of the text, so a sequence cut short there gives fewer bytes.
  while (length < kLongestCharacter && at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

long width_of_text(std::string_view text, const CharacterWidth& width_of) {
  long width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = character_length(text, at);
    width += width_of(text.substr(at, length));
    at += length;
  }
  return width;
}

}  // namespace

HelpDocument parse_help_document(std::string_view text) {
  const auto lines = lines_of(text);
  HelpDocument document;
  // A blank first line leaves the title empty but is still not read as a block, since blocks start
  // from the second line.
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

std::vector<std::size_t> forced_line_breaks(std::string_view text, int line_width,
                                            const CharacterWidth& width_of) {
  std::vector<std::size_t> breaks;
  long run_width = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Whitespace ends a run, so only stretches without a break point are measured and cut.
    if (is_break_point(text[at])) {
      run_width = 0;
      ++at;
      continue;
    }
    const std::size_t length = character_length(text, at);
    const int width = width_of(text.substr(at, length));
    // The run_width > 0 test keeps a character wider than the line from breaking before the run's
    // first character. With widths of 4 and line_width 10, the run goes 4, 8, then 12 > 10 breaks
    // before the third character.
    if (run_width > 0 && run_width + width > line_width) {
      breaks.push_back(at);
      run_width = 0;
    }
    run_width += width;
    at += length;
  }
  return breaks;
}

std::vector<std::string_view> wrapped_lines(std::string_view text, int line_width,
                                            const CharacterWidth& width_of) {
  std::vector<std::string_view> lines;
  const int space = width_of(" ");
  std::size_t line_start = 0;
  std::size_t line_end = 0;
  long line_used = 0;
  bool line_open = false;
  // The loop goes up to text.size() inclusive, so a trailing space yields a final empty word and
  // an empty text gives one empty line.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t word_end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, word_end - at);
    const long word_width = width_of_text(word, width_of);
    // A word joins the open line when the line, one space and the word fit. The space stays inside
    // the line's view, which runs from line_start to the last word's end.
    if (line_open && line_used + space + word_width <= line_width) {
      line_used += space + word_width;
    } else {
      if (line_open)
        lines.push_back(text.substr(line_start, line_end - line_start));
      // The word is cut at forced breaks. Every piece but the last becomes a whole line, and the
      // last opens the new line so that later words can follow it.
      auto pieces = pieces_between(word, forced_line_breaks(word, line_width, width_of));
      const std::string_view last = pieces.back();
      pieces.pop_back();
      lines.insert(lines.end(), pieces.begin(), pieces.end());
      // The offset is recovered from the piece's pointer, which holds because every piece is a
      // view into text.
      line_start = static_cast<std::size_t>(last.data() - text.data());
      line_used = width_of_text(last, width_of);
      line_open = true;
    }
    line_end = word_end;
    at = word_end + 1;
  }
  // The line still open when the words run out is always added.
  lines.push_back(text.substr(line_start, line_end - line_start));
  return lines;
}

std::vector<std::string_view> pieces_between(std::string_view text,
                                             const std::vector<std::size_t>& breaks) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (const std::size_t at : breaks) {
    // Breaks must rise and lie within text. No breaks give the whole text as one piece.
    pieces.push_back(text.substr(start, at - start));
    start = at;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace vcl
