#include "rtl/file_error_hint.h"

#include "rtl/files.h"
#include "rtl/folders.h"
#include "rtl/native_file.h"
#include "rtl/os.h"

namespace rtl {

namespace {

// The classic codes, which Windows' own error numbers share.
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kSharingViolation = 32;
constexpr int kLockViolation = 33;
constexpr int kHandleDiskFull = 39;
constexpr int kDiskFull = 112;

// The first folder on the way to `path` that is a file instead, as where XDG_CONFIG_HOME names a
// file; empty where there is none.
std::string file_in_place_of_a_folder(const std::string& path) {
  const std::string_view separators = os::path_separators();
  for (std::size_t end = path.find_first_of(separators, 1); end != std::string::npos;
       end = path.find_first_of(separators, end + 1)) {
    const std::string folder = path.substr(0, end);
    if (file_exists(folder))
      return folder;
  }
  return "";
}

// The innermost folder on the way to `path` that exists, with its trailing separator.
std::string nearest_existing_folder(const std::string& path) {
  std::string folder = extract_file_path(path);
  while (folder.size() > 1 && !folder_exists(folder))
    folder = extract_file_path(folder.substr(0, folder.size() - 1));
  return folder;
}

}  // namespace

std::string file_error_hint(int error_code, const std::string& path) {
  switch (error_code) {
    case kDiskFull:
    case kHandleDiskFull:
      return "The disk is full: make room on it, then try again.";
    case kSharingViolation:
    case kLockViolation:
      return "Another program has the file open (the clock on another display, perhaps): close "
             "it, then try again.";
    case kPathNotFound:
      if (const std::string file = file_in_place_of_a_folder(path); !file.empty())
        return file +
               " is a file where a folder is needed: move it away or point the settings "
               "elsewhere.";
      return "";
    case kAccessDenied: {
      if (folder_exists(path))
        return "A folder stands in its place: move it away, then try again.";
      if (file_exists(path) && !may_write_file(path))
        return "You may not write to this file: it is read-only, another user's or not a plain "
               "file.";
      const std::string folder = nearest_existing_folder(path);
      if (!folder_takes_new_files(folder))
        return "You may not write to the folder " + folder + ".";
      return "";
    }
    default:
      return "";
  }
}

}  // namespace rtl
