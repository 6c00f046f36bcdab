#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace orvelle_test {

// Byte-exact file contents for tests: no newline translation, no encoding.
inline void write_file(const std::string& path, std::string_view contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out.flush())
    throw std::runtime_error("cannot write " + path);
}

// The most a test reads of a file whole. A file the clock was meant to shrink may still hold a
// gigabyte when a test fails, and reading, comparing and printing that took the machine down.
inline constexpr std::size_t kWholeReadLimit = 1 << 20;

// Reads `limit` bytes at most, and one more to tell whether there were more.
inline std::string read_up_to(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  std::string contents(limit + 1, '\0');
  in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  contents.resize(static_cast<std::size_t>(in.gcount()));
  return contents;
}

inline std::string read_file(const std::string& path) {
  std::string contents = read_up_to(path, kWholeReadLimit);
  if (contents.size() > kWholeReadLimit)
    throw std::runtime_error(path + " holds more than a test reads whole");
  return contents;
}

// A file as a test compares it when it may be huge: its size and its first bytes, which hold
// the whole of any settings file, so a failing check neither reads nor prints much.
struct SizeAndHead {
  std::uintmax_t size = 0;
  std::string head;

  bool operator==(const SizeAndHead&) const = default;
};

inline constexpr std::size_t kHeadBytes = 1024;

inline SizeAndHead size_and_head(std::string_view contents) {
  return {contents.size(), std::string(contents.substr(0, kHeadBytes))};
}

inline SizeAndHead file_size_and_head(const std::string& path) {
  std::string head = read_up_to(path, kHeadBytes);
  head.resize(std::min(head.size(), kHeadBytes));
  return {std::filesystem::file_size(path), std::move(head)};
}

inline void PrintTo(const SizeAndHead& file, std::ostream* out) {
  *out << file.size << " bytes beginning " << ::testing::PrintToString(file.head);
}

}  // namespace orvelle_test
