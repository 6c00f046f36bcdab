/*
 * Chooses and opens the folder for the one-copy lock: XDG_RUNTIME_DIR when it is an absolute path
 * to a private folder, else <temp>/orvelle-<euid>, made with mode 0700 when missing. Privacy is
 * checked with fstat on the opened descriptor, so the folder checked is the folder used.
 */
#include "vcl/posix/lock_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "rtl/warnings.h"

namespace vcl::posix {
namespace {

const char* runtime_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset or relative value counts as no runtime folder at all.
  return runtime != nullptr && runtime[0] == '/' ? runtime : nullptr;
}

std::string own_folder_path() {
  std::error_code error;
  const auto temporary = std::filesystem::temp_directory_path(error);
  // /tmp is used when temp_directory_path reports an error; the effective user id in the name
  // gives each user a folder of its own.
  return (error ? std::string("/tmp") : temporary.string()) + "/orvelle-" +
         std::to_string(geteuid());
}

std::string folder_problem(const struct stat& status) {
  if (!S_ISDIR(status.st_mode))
    return "it is not a folder";
  if (status.st_uid != geteuid())
    return "it belongs to another user";
  return "other users may write to it";
}

void report(const std::string& folder, const std::string& problem, const std::string& instead) {
  rtl::report_warning("not keeping the lock file in " + folder + ": " + problem + "; " + instead);
}

// Gives the descriptor of the folder at `path` if it is private, else reports why not and gives
// -1. The runtime folder is the one the user named, links and all; a link in place of our own
// folder was made by someone else.
int open_private(const std::string& path, int follow, const std::string& instead) {
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | follow);
  if (folder < 0) {
    // Under O_NOFOLLOW a link fails with ELOOP, and O_DIRECTORY makes anything but a folder fail
    // with ENOTDIR.
    const bool not_a_folder = errno == ELOOP || errno == ENOTDIR;
    report(path, not_a_folder ? "it is not a folder" : std::strerror(errno), instead);
    return -1;
  }
  struct stat status {};
  // A failed fstat leaves status zeroed, which is no folder, so the folder is refused.
  if (fstat(folder, &status) == 0 && is_private_folder(status))
    return folder;
  report(path, folder_problem(status), instead);
  close(folder);
  return -1;
}

}  // namespace

bool is_private_folder(const struct stat& status) {
  return S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string lock_folder_path() {
  struct stat status {};
  if (const char* runtime = runtime_folder();
      runtime != nullptr && stat(runtime, &status) == 0 && is_private_folder(status))
    return runtime;
  return own_folder_path();
}

int open_lock_folder(std::string_view without_lock) {
  const std::string own = own_folder_path();
  if (const char* runtime = runtime_folder()) {
    const int folder = open_private(runtime, 0, "keeping it in " + own + " instead");
    if (folder >= 0)
      return folder;
  }
  // EEXIST lets whatever stands there through to open_private, which checks it.
  if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
    report(own, std::strerror(errno), std::string(without_lock));
    return -1;
  }
  return open_private(own, O_NOFOLLOW, std::string(without_lock));
}

}  // namespace vcl::posix
