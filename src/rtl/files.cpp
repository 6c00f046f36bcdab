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
#ifdef _WIN32
  return path.substr(0, path.find_last_of("\\/:") + 1);
#else
  return path.substr(0, path.rfind('/') + 1);
#endif
}

}  // namespace rtl
