/*
 * Finds, checks and makes the folders that settings live in on POSIX systems. user_settings_folder
 * builds the path from XDG_CONFIG_HOME or the home folder, create_private_folders makes any
 * missing parts of it with owner-only rights, and folder_open_to_others walks from a folder up
 * towards the root to find a part that someone else could change. home_folder reads HOME before
 * the password database.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "rtl/exceptions.h"
#include "rtl/files.h"
#include "rtl/folders.h"
#include "rtl/io_error.h"

namespace rtl {

namespace {

// The XDG Base Directory rules take only absolute paths; anything else counts as unset.
std::optional<std::string> absolute_path_in(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/')
    return std::nullopt;
  std::string path = value;
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  // A root of "/" turns into "", so that appending "/name" gives "/name" rather than "//name". For
  // example, "/cfg//" becomes "/cfg".
  return path == "/" ? "" : path;
}

std::optional<std::string> home_folder() {
  if (auto home = absolute_path_in("HOME"))
    return home;
  const passwd* entry = ::getpwuid(::geteuid());
  if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/')
    return std::nullopt;
  return std::string(entry->pw_dir);
}

// Lowers case byte by byte; the cast to unsigned char keeps negative chars out of tolower.
std::string in_lower_case(std::string_view text) {
  std::string lower;
  for (char c : text)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool folder_exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool folder_takes_new_files(const std::string& folder) {
  const std::string path = folder.empty() ? "." : folder;
  struct stat status {};
  // A folder with no write bits counts as closed even to root. Write and search rights are both
  // needed to add an entry, checked with the effective ids.
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         (status.st_mode & 0222) != 0 &&
         ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::optional<std::string> user_settings_folder(std::string_view program) {
  std::optional<std::string> base = absolute_path_in("XDG_CONFIG_HOME");
  if (!base) {
    base = home_folder();
    if (!base)
      return std::nullopt;
    *base += "/.config";
  }
  // With HOME="/" and no XDG_CONFIG_HOME, the program "Ov" gives "/.config/ov/".
  return *base + '/' + in_lower_case(program) + '/';
}

std::optional<std::string> folder_open_to_others(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const std::optional<std::string> home = home_folder();
  const bool in_home = home && !home->empty() && path.starts_with(*home + '/');
  const uid_t user = ::geteuid();
  // Only the innermost folder is held to others' write bits without exception; a sticky ancestor
  // such as a shared /tmp may be open to others.
  for (bool innermost = true;; innermost = false) {
    const std::string shown = path.empty() ? "/" : path;
    struct stat status {};
    if (::stat(shown.c_str(), &status) == 0) {
      const bool others_write = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
      const bool sticky = (status.st_mode & S_ISVTX) != 0;
      if ((status.st_uid != user && status.st_uid != 0) || (others_write && (innermost || !sticky)))
        return path + '/';
    } else if (errno != ENOENT && errno != ENOTDIR) {
      // What cannot be looked at cannot be trusted; what is not there yet is made by the save,
      // or fails it with its own error.
      return path + '/';
    }
    // The walk stops at the root, or at the home folder when the path lies inside it. For "/x",
    // the path becomes "", so "/" is the last folder checked.
    if (path.empty() || (in_home && path == *home))
      return std::nullopt;
    const std::size_t parent_end = path.find_last_of('/');
    if (parent_end == std::string::npos)
      return std::nullopt;
    path.resize(parent_end);
  }
}

// Settings are nobody else's business, so the folders made for them are the user's alone, as the
// XDG Base Directory rules ask of the base folder too.
void create_private_folders(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  if (path.empty())
    return;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (!S_ISDIR(status.st_mode))
      throw EInOutError(io_error_code(ENOTDIR));
    return;
  }
  if (errno != ENOENT)
    throw EInOutError(io_error_code(errno));
  const std::string parent = extract_file_path(path);
  create_private_folders(parent);
  // The parent is checked first, so a closed parent fails with EACCES rather than a later mkdir
  // error.
  if (!folder_takes_new_files(parent))
    throw EInOutError(io_error_code(EACCES));
  // EEXIST is accepted because the folder may have been made in the meantime; 0700 is reduced only
  // by the umask.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    throw EInOutError(io_error_code(errno));
}

}  // namespace rtl
