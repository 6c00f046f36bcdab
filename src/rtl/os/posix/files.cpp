#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rtl/exceptions.h"
#include "rtl/files.h"
#include "rtl/io_error.h"
#include "rtl/os.h"

namespace rtl {

bool file_exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string_view os::path_separators() {
  return "/";
}

std::string os::executable_path() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0)
      throw EInOutError(io_error_code(errno));
    // readlink truncates silently; only a result shorter than the buffer is known to be whole.
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace rtl
