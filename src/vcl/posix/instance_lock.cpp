#include "vcl/posix/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "rtl/warnings.h"
#include "vcl/platform/backend_faults.h"
#include "vcl/posix/lock_folder.h"

namespace vcl::posix {
namespace {

// The lock held, and its folder, for removing the file on the way out.
int lock_descriptor = -1;
int folder_descriptor = -1;
std::string lock_name;

std::string file_name_safe(std::string_view text) {
  std::string safe;
  for (const char c : text) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    safe += plain ? c : '_';
  }
  return safe;
}

std::string lock_file_name(std::string_view display_name) {
  return "orvelle-" + std::to_string(geteuid()) + "-" +
         file_name_safe(display_lock_key(display_name)) + ".lock";
}

// Anyone who can open the file can hold its lock, reading only: a lock file others may open at
// all could keep the clock from starting.
bool is_trusted_lock_file(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
         (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string what_is_there(const struct stat& status) {
  if (S_ISLNK(status.st_mode))
    return "a link";
  if (S_ISFIFO(status.st_mode))
    return "a FIFO";
  if (S_ISDIR(status.st_mode))
    return "a folder";
  if (!S_ISREG(status.st_mode))
    return "not a plain file";
  if (status.st_uid != geteuid())
    return "a file of another user's";
  return "a file other users may open";
}

// Only what is not a trusted lock file is removed, and only under the folder's lock, so two
// copies mending the path at once cannot remove the lock file the other has just made and taken.
// Gives 0 where nothing is in the way now, else why it is still there.
int remove_untrusted(int folder, const std::string& name, const std::string& path) {
  if (flock(folder, LOCK_EX) != 0)
    return errno;
  int error = 0;
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      !is_trusted_lock_file(status)) {
    rtl::report_warning("the lock file " + path + " was " + what_is_there(status) +
                        "; it is replaced");
    if (unlinkat(folder, name.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0 &&
        errno != ENOENT)
      error = errno;
  }
  flock(folder, LOCK_UN);
  return error;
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

enum class Attempt { kTaken, kHeldElsewhere, kUnavailable, kAgain };

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer. What the open fails on with
// nothing in the way (a full disk, no descriptors left) is no one's doing and is not tried again.
Attempt try_lock(int folder, const std::string& name, const std::string& path,
                 std::string_view without_lock) {
  const int descriptor =
      openat(folder, name.c_str(),
             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  const int open_error = errno;
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !is_trusted_lock_file(status)) {
    if (descriptor >= 0)
      close(descriptor);
    struct stat there {};
    const bool in_the_way = fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                            !is_trusted_lock_file(there);
    if (!in_the_way && descriptor < 0) {
      report(path, std::strerror(open_error), without_lock);
      return Attempt::kUnavailable;
    }
    if (const int error = remove_untrusted(folder, name, path); error != 0) {
      report(path, std::string("what is there cannot be replaced (") + std::strerror(error) + ")",
             without_lock);
      return Attempt::kUnavailable;
    }
    return Attempt::kAgain;
  }
  if (lock_exclusively(descriptor) != 0) {
    const int error = errno;
    close(descriptor);
    if (error == EWOULDBLOCK)
      return Attempt::kHeldElsewhere;
    report(path, std::strerror(error), without_lock);
    return Attempt::kUnavailable;
  }
  // The copy before may have removed the file on its way out while this one waited for it.
  struct stat there {};
  if (fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
      !same_file(status, there)) {
    close(descriptor);
    return Attempt::kAgain;
  }
  lock_descriptor = descriptor;
  return Attempt::kTaken;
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
  return lock_folder_path() + "/" + lock_file_name(display_name);
}

// A lock that cannot be had is not worth keeping the clock from starting: on X11 the running
// copy's window still stops a second one and only two starts at the very same moment could both
// run; on Wayland a second copy would run, which is still better than no clock. Whatever stands
// in the lock file's way is replaced a few times at most, in case something keeps putting it back.
LockResult take_instance_lock(std::string_view display_name, std::string_view without_lock) {
  const int folder = open_lock_folder(without_lock);
  if (folder < 0)
    return LockResult::kUnavailable;
  const std::string name = lock_file_name(display_name);
  const std::string path = instance_lock_path(display_name);
  Attempt attempt = Attempt::kAgain;
  for (int tries = 0; tries < 4 && attempt == Attempt::kAgain; ++tries)
    attempt = try_lock(folder, name, path, without_lock);
  switch (attempt) {
    case Attempt::kTaken:
      folder_descriptor = folder;
      lock_name = name;
      return LockResult::kTaken;
    case Attempt::kHeldElsewhere:
      close(folder);
      return LockResult::kHeldElsewhere;
    case Attempt::kAgain:
      report(path, "something keeps taking its place", without_lock);
      break;
    case Attempt::kUnavailable:
      break;
  }
  close(folder);
  return LockResult::kUnavailable;
}

// The file goes while its lock is still held: a copy that opened it meanwhile takes the lock only
// once this one lets go, then finds the file gone from its path and makes a new one.
void release_instance_lock() {
  if (lock_descriptor < 0)
    return;
  struct stat held {};
  struct stat there {};
  if (fstat(lock_descriptor, &held) == 0 &&
      fstatat(folder_descriptor, lock_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      same_file(held, there))
    unlinkat(folder_descriptor, lock_name.c_str(), 0);
  close(lock_descriptor);
  close(folder_descriptor);
  lock_descriptor = -1;
  folder_descriptor = -1;
}

}  // namespace vcl::posix
