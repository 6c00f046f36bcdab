#include "settings/words.h"

namespace {

bool is_separator(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string GetWord(const std::string& S, std::uint8_t N) {
  std::size_t position = 0;
  std::string word = kEndOfWords;
  for (unsigned taken = 0; taken < N; ++taken) {
    while (position < S.size() && is_separator(S[position]))
      ++position;
    if (position == S.size())
      return kEndOfWords;
    const std::size_t start = position;
    while (position < S.size() && !is_separator(S[position]))
      ++position;
    word = S.substr(start, position - start);
  }
  return word;
}

// A word that is itself the end marker ends the count as though the line ended there.
std::uint8_t WordCount(const std::string& S) {
  std::uint8_t count = 0;
  while (count < 255 && GetWord(S, static_cast<std::uint8_t>(count + 1)) != kEndOfWords)
    ++count;
  return count;
}
