#include <windows.h>

#include "rtl/files.h"
#include "rtl/os.h"
#include "rtl/os/win32/system_error.h"

namespace rtl {

bool file_exists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A drive's letter ends with a colon ("C:ov.cnf").
std::string_view os::path_separators() {
  return "\\/:";
}

std::string os::executable_path() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      fail_with_last_error();
    // A path that fills the buffer may have been cut short.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace rtl
