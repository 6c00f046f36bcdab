#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/file_faults.h"
#include "rtl/files.h"
#include "rtl/io_error.h"
#include "rtl/native_file.h"
#include "rtl/os.h"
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

// Root may write any file, so a file without any write permission is read-only for everyone.
bool writable(mode_t mode, const std::string& path) {
  return (mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Only a plain file is opened. O_NONBLOCK keeps a FIFO of that name from stalling the open until
// a writer appears; a FIFO or device would not give us a file's contents anyway, so anything that
// is not a plain file is refused as access denied. For plain files the flag changes nothing.
int open_plain_file(const std::string& path, int access, int lock_operation,
                    Links links = Links::kFollowed) {
  const int link_rule = links == Links::kRefused ? O_NOFOLLOW : 0;
  int descriptor = ::open(path.c_str(), access | O_CLOEXEC | O_NONBLOCK | link_rule);
  if (descriptor < 0 && errno == ELOOP && links == Links::kRefused) {
    EInOutError refusal(io_error_code(ELOOP));
    refusal.add_context("",
                        "It is a link, which is not followed here: put the file itself in its "
                        "place.");
    throw refusal;
  }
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

NativeFile NativeFile::open_shared(const std::string& path, Links links) {
  return NativeFile(open_plain_file(path, O_RDONLY, LOCK_SH, links), path);
}

std::optional<NativeFile> NativeFile::open_exclusive_if_exists(const std::string& path,
                                                               Links links) {
  try {
    return NativeFile(open_plain_file(path, O_RDONLY, LOCK_EX, links), path);
  } catch (const EInOutError& error) {
    if (error.ErrorCode() == io_error_code(ENOENT))
      return std::nullopt;
    throw;
  }
}

NativeFile NativeFile::open_for_rewrite(const std::string& path) {
  return NativeFile(open_plain_file(path, O_WRONLY, LOCK_EX), path);
}

NativeFile NativeFile::create_beside(const std::string& target) {
  // O_EXCL never follows a link planted under the name nor truncates someone's file; 0666 lets
  // the umask decide a new file's permissions as it would for any other program's file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = temporary_name_beside(target);
    int descriptor = unless_faulted(FileStep::kCreate, [&] {
      return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (descriptor >= 0)
      return NativeFile(descriptor, path);
    if (errno != EEXIST)
      fail(errno);
  }
  fail(EEXIST);
}

// The check goes by the path the file was opened by: Linux has no check of rights by descriptor.
bool NativeFile::may_write() const {
  return writable(status_of(static_cast<int>(handle_)).st_mode, path_);
}

bool may_write_file(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         writable(status.st_mode, path);
}

namespace {

FileIdentity identity_from(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace

FileIdentity NativeFile::identity() const {
  return identity_from(status_of(static_cast<int>(handle_)));
}

std::optional<FileIdentity> identity_of(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return std::nullopt;
  return identity_from(status);
}

void NativeFile::copy_permissions_from(const NativeFile& other) {
  mode_t permissions = status_of(static_cast<int>(other.handle_)).st_mode & 0777;
  if (::fchmod(static_cast<int>(handle_), permissions) != 0)
    fail(errno);
}

std::size_t NativeFile::read_some(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t count = unless_faulted(FileStep::kRead,
                                   [&] { return ::read(static_cast<int>(handle_), buffer, size); });
    if (count >= 0)
      return static_cast<std::size_t>(count);
    if (errno != EINTR)
      fail(errno);
  }
}

void NativeFile::write_all(std::string_view data) {
  while (!data.empty()) {
    ssize_t count = unless_faulted(FileStep::kWrite, [&] {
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

void NativeFile::set_size(std::uint64_t size) {
  if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) != 0)
    fail(errno);
}

void NativeFile::sync() {
  if (unless_faulted(FileStep::kFlush, [&] { return ::fsync(static_cast<int>(handle_)); }) != 0) {
    fail(errno);
  }
}

void NativeFile::close() {
  int descriptor = static_cast<int>(std::exchange(handle_, kNoHandle));
  if (::close(descriptor) != 0)
    fail(errno);
}

std::string final_target(const std::string& path) {
  std::string current = path;
  // The system's own limit of links followed in one path.
  for (int links = 0; links < 40; ++links) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT)
        return current;
      fail(errno);
    }
    if (!S_ISLNK(status.st_mode))
      return current;
    std::string link(PATH_MAX, '\0');
    ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0)
      fail(errno);
    if (static_cast<std::size_t>(length) >= link.size())
      fail(ENAMETOOLONG);
    link.resize(static_cast<std::size_t>(length));
    current = link.starts_with('/') ? link : extract_file_path(current) + link;
  }
  fail(ELOOP);
}

// A rename gives the name to the new file; whoever holds the old one keeps reading it.
bool os::replaces_open_files() {
  return true;
}

void replace_file(const std::string& source, const std::string& target) {
  if (unless_faulted(FileStep::kReplace,
                     [&] { return ::rename(source.c_str(), target.c_str()); }) != 0) {
    fail(errno);
  }
}

void remove_file_quietly(const std::string& path) noexcept {
  ::unlink(path.c_str());
}

void remove_stale_temporaries(const std::string& target) noexcept {
  const std::string folder = extract_file_path(target);
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr)
    return;
  const std::time_t minute_ago = std::time(nullptr) - 60;
  while (const dirent* entry = ::readdir(listing)) {
    if (!is_temporary_name_of(target, entry->d_name))
      continue;
    struct stat status {};
    if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < minute_ago) {
      ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

}  // namespace rtl
