#include "rtl/temporary_name.h"

#include <random>

#include "rtl/files.h"

namespace rtl {

std::string temporary_name_beside(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  const std::string folder = extract_file_path(target);
  std::string name = folder + "." + target.substr(folder.size()) + ".";
  for (int i = 0; i < 6; ++i)
    name += letters[pick(generator)];
  return name;
}

}  // namespace rtl
