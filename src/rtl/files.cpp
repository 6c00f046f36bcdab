/*
 * When the override is set, it replaces the system's path for every later call.
 */
#include "rtl/files.h"

#include <utility>

#include "rtl/os.h"

namespace rtl {

namespace {

std::optional<std::string> executable_path_override;

}  // namespace

std::string executable_path() {
  return executable_path_override ? *executable_path_override : os::executable_path();
}

void set_executable_path_override(std::optional<std::string> path) {
  executable_path_override = std::move(path);
}

std::string extract_file_path(const std::string& path) {
  // With no separator, npos + 1 wraps to 0, so the result is "".
  return path.substr(0, path.find_last_of(os::path_separators()) + 1);
}

}  // namespace rtl
