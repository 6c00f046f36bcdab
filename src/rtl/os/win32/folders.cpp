#include <windows.h>
// After windows.h, which it builds on.
#include <shlobj.h>

#include "rtl/files.h"
#include "rtl/folders.h"
#include "rtl/os/win32/system_error.h"
#include "rtl/temporary_name.h"

namespace rtl {

namespace {

std::string without_trailing_separators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
    path.pop_back();
  return path;
}

}  // namespace

bool folder_exists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The application data folder lies in the user's profile, which the system keeps closed to other
// users; its rights are not told by owners and permission bits as on Linux.
std::optional<std::string> folder_open_to_others(const std::string&) {
  return std::nullopt;
}

// The system is asked by making a file there, which it removes when the handle closes: access
// rights, a read-only drive or share all answer alike. A folder with the read-only attribute
// counts as one without write permission, read-only for everyone, as a file does.
bool folder_takes_new_files(const std::string& folder) {
  const DWORD attributes = ::GetFileAttributesA(folder.empty() ? "." : folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  const std::string probe = temporary_name_beside(folder + "ov.cnf");
  HANDLE handle = ::CreateFileA(
      probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return false;
  ::CloseHandle(handle);
  return true;
}

// The roaming application data folder: a user's settings follow them from machine to machine.
std::optional<std::string> user_settings_folder(std::string_view program) {
  char folder[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)) ||
      folder[0] == '\0') {
    return std::nullopt;
  }
  return without_trailing_separators(folder) + '\\' + std::string(program) + '\\';
}

// The new folders take their rights from the application data folder, which is the user's alone.
void create_private_folders(const std::string& folder) {
  const std::string path = without_trailing_separators(folder);
  if (path.empty())
    return;
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      fail_with_system_error(ERROR_DIRECTORY);
    return;
  }
  const DWORD error = ::GetLastError();
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
    fail_with_system_error(error);
  const std::string parent = extract_file_path(path);
  create_private_folders(parent);
  if (!folder_takes_new_files(parent))
    fail_with_system_error(ERROR_ACCESS_DENIED);
  if (!::CreateDirectoryA(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
    fail_with_last_error();
}

}  // namespace rtl
