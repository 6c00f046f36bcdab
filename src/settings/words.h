#pragma once

#include <cstdint>
#include <string>

// The end marker GetWord gives past the last word of a line.
inline constexpr const char* kEndOfWords = "%&";

// The N-th word of S, counted from 1, words being runs of characters other than blank and tab;
// the end marker when S has fewer words.
std::string GetWord(const std::string& S, std::uint8_t N);
// The number of words before the first end marker GetWord gives.
std::uint8_t WordCount(const std::string& S);
