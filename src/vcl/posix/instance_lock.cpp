#include "vcl/posix/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "rtl/warnings.h"
#include "vcl/platform/backend_faults.h"

namespace vcl::posix {
namespace {

int lock_descriptor = -1;

std::string file_name_safe(std::string_view text) {
  std::string safe;
  for (const char c : text) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    safe += plain ? c : '_';
  }
  return safe;
}

std::string lock_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/')
    return runtime;
  std::error_code error;
  const auto temporary = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : temporary.string();
}

void report(const std::string& path, const std::string& problem, std::string_view without_lock) {
  rtl::report_warning("not using the lock file " + path + ": " + problem + "; " +
                      std::string(without_lock));
}

// An injected lock fault fails the lock as a file system without locks would.
int lock_exclusively(int descriptor) {
  if (platform::take_backend_fault(platform::BackendStep::kLock)) {
    errno = ENOLCK;
    return -1;
  }
  return flock(descriptor, LOCK_EX | LOCK_NB);
}

}  // namespace

std::string display_lock_key(std::string_view display_name) {
  const auto colon = display_name.rfind(':');
  if (colon == std::string_view::npos)
    return std::string(display_name);
  std::string_view host = display_name.substr(0, colon);
  std::string_view number = display_name.substr(colon + 1);
  if (host == "unix")
    host = {};
  number = number.substr(0, number.find('.'));
  return std::string(host) + ":" + std::string(number);
}

std::string instance_lock_path(std::string_view display_name) {
  return lock_folder() + "/orvelle-" + std::to_string(geteuid()) + "-" +
         file_name_safe(display_lock_key(display_name)) + ".lock";
}

// A lock file that is not a plain file of our own is not trusted: whoever made it could hold it
// for ever and keep the clock from starting. Going on without it is safe on X11, where the running
// copy's window still stops a second one and only two starts at the very same moment could both
// run; on Wayland a second copy would run, which is still better than no clock.
LockResult take_instance_lock(std::string_view display_name, std::string_view without_lock) {
  const std::string path = instance_lock_path(display_name);
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    report(path, std::strerror(errno), without_lock);
    return LockResult::kUnavailable;
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
    report(path, "it is not a file of this user's", without_lock);
    close(descriptor);
    return LockResult::kUnavailable;
  }
  if (lock_exclusively(descriptor) != 0) {
    const int error = errno;
    close(descriptor);
    if (error == EWOULDBLOCK)
      return LockResult::kHeldElsewhere;
    report(path, std::strerror(error), without_lock);
    return LockResult::kUnavailable;
  }
  lock_descriptor = descriptor;
  return LockResult::kTaken;
}

void release_instance_lock() {
  if (lock_descriptor < 0)
    return;
  close(lock_descriptor);
  lock_descriptor = -1;
}

}  // namespace vcl::posix
