#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/file_faults.h"
#include "rtl/files.h"
#include "rtl/io_error.h"
#include "rtl/native_file.h"
#include "rtl/temporary_name.h"

namespace rtl {

namespace {

[[noreturn]] void fail(int errno_value) {
  throw EInOutError(io_error_code(errno_value));
}

// Runs the system call unless a test injected a failure for its step; then it fails as the
// system would, with -1 and errno.
template <typename Call>
auto unless_faulted(FileStep step, Call call) -> decltype(call()) {
  if (auto error = take_file_fault(step)) {
    errno = *error;
    return -1;
  }
  return call();
}

struct stat status_of(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0)
    fail(errno);
  return status;
}

// Only a plain file is opened. O_NONBLOCK keeps a FIFO of that name from stalling the open until
// a writer appears; a FIFO or device would not give us a file's contents anyway, so anything that
// is not a plain file is refused as access denied. For plain files the flag changes nothing.
int open_plain_file(const std::string& path, int lock_operation) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0)
    fail(errno);
  int error = 0;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? EISDIR : EACCES;
  } else if (::flock(descriptor, lock_operation | LOCK_NB) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::close(descriptor);
    fail(error);
  }
  return descriptor;
}

}  // namespace

void NativeFile::close_quietly(std::intptr_t handle) noexcept {
  ::close(static_cast<int>(handle));
}

NativeFile NativeFile::open_shared(const std::string& path) {
  return NativeFile(open_plain_file(path, LOCK_SH), path);
}

std::optional<NativeFile> NativeFile::open_exclusive_if_exists(const std::string& path) {
  try {
    return NativeFile(open_plain_file(path, LOCK_EX), path);
  } catch (const EInOutError& error) {
    if (error.ErrorCode() == io_error_code(ENOENT))
      return std::nullopt;
    throw;
  }
}

NativeFile NativeFile::create_beside(const std::string& target) {
  // O_EXCL never follows a link planted under the name nor truncates someone's file; 0666 lets
  // the umask decide a new file's permissions as it would for any other program's file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = temporary_name_beside(target);
    int descriptor = unless_faulted(FileStep::create, [&] {
      return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (descriptor >= 0)
      return NativeFile(descriptor, path);
    if (errno != EEXIST)
      fail(errno);
  }
  fail(EEXIST);
}

bool NativeFile::is_read_only() const {
  return (status_of(static_cast<int>(handle_)).st_mode & 0222) == 0;
}

void NativeFile::copy_permissions_from(const NativeFile& other) {
  mode_t permissions = status_of(static_cast<int>(other.handle_)).st_mode & 0777;
  if (::fchmod(static_cast<int>(handle_), permissions) != 0)
    fail(errno);
}

std::string NativeFile::read_all() {
  std::string contents;
  char chunk[65536];
  for (;;) {
    ssize_t count = ::read(static_cast<int>(handle_), chunk, sizeof chunk);
    if (count == 0)
      return contents;
    if (count < 0) {
      if (errno == EINTR)
        continue;
      fail(errno);
    }
    contents.append(chunk, static_cast<std::size_t>(count));
  }
}

void NativeFile::write_all(std::string_view data) {
  while (!data.empty()) {
    ssize_t count = unless_faulted(FileStep::write, [&] {
      return ::write(static_cast<int>(handle_), data.data(), data.size());
    });
    if (count < 0) {
      if (errno == EINTR)
        continue;
      fail(errno);
    }
    data.remove_prefix(static_cast<std::size_t>(count));
  }
}

void NativeFile::sync() {
  if (unless_faulted(FileStep::flush, [&] { return ::fsync(static_cast<int>(handle_)); }) != 0) {
    fail(errno);
  }
}

void NativeFile::close() {
  int descriptor = static_cast<int>(std::exchange(handle_, no_handle));
  if (::close(descriptor) != 0)
    fail(errno);
}

void replace_file(const std::string& source, const std::string& target) {
  if (unless_faulted(FileStep::replace, [&] { return ::rename(source.c_str(), target.c_str()); }) !=
      0) {
    fail(errno);
  }
}

void remove_file_quietly(const std::string& path) noexcept {
  ::unlink(path.c_str());
}

}  // namespace rtl
