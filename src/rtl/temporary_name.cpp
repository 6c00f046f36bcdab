/*
 * Makes and recognises hidden random names beside a target: its folder, a dot, its file name, a
 * dot and six letters or digits, as "/folder/.ov.cnf.a9Xk2Q". is_temporary_name_of checks a bare
 * name against the same prefix, length and alphabet, so the two functions stay in step through
 * temporary_prefix and kRandomLength.
 */
#include "rtl/temporary_name.h"

#include <algorithm>
#include <random>

#include "rtl/files.h"

namespace rtl {

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 6;

// ".ov.cnf." for "/folder/ov.cnf": what every temporary name of the target starts with.
std::string temporary_prefix(const std::string& target) {
  std::string prefix = ".";
  prefix += target.substr(extract_file_path(target).size());
  prefix += '.';
  return prefix;
}

}  // namespace

std::string temporary_name_beside(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  // sizeof counts the terminating null, so the highest index is sizeof minus 2, the final '9' at
  // 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = extract_file_path(target) + temporary_prefix(target);
  for (std::size_t i = 0; i < kRandomLength; ++i)
    name += kLetters[pick(generator)];
  return name;
}

bool is_temporary_name_of(const std::string& target, std::string_view name) {
  const std::string prefix = temporary_prefix(target);
  if (name.size() != prefix.size() + kRandomLength || !name.starts_with(prefix))
    return false;
  const std::string_view random = name.substr(prefix.size());
  return std::all_of(random.begin(), random.end(), [](char c) {
    return std::string_view(kLetters).find(c) != std::string_view::npos;
  });
}

}  // namespace rtl
