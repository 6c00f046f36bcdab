#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// True for a folder at `path`.
bool folder_exists(const std::string& path);

// Whether this user may put new files in `folder` ("" is the working folder). A folder without
// any write permission takes none, whoever asks, as a file without it is read-only for everyone
// (NativeFile::may_write); otherwise the rights of the effective user decide.
bool folder_takes_new_files(const std::string& folder);

// The folder, with its trailing separator, where the user who runs the program keeps the
// settings of `program`: "$XDG_CONFIG_HOME/program/" in lower case on Linux, falling back to
// "$HOME/.config/" where XDG_CONFIG_HOME is unset, empty or relative, and
// "%APPDATA%\Program\" on Windows. Nullopt where the system names no such place. The folder need
// not exist.
std::optional<std::string> user_settings_folder(std::string_view program);

// The first folder on the way to `folder` through which another user could change what lies in
// it, with its trailing separator: one that belongs to someone other than this user or root, or
// that others may write to. Above `folder` itself a folder with the sticky bit (as /tmp) is
// safe, as there nobody can remove or rename what another made. The way runs from `folder` up to
// the user's home where `folder` lies in it, else up to the root. Nullopt where there is none;
// folders not made yet count as the user's, as create_private_folders makes them so.
std::optional<std::string> folder_open_to_others(const std::string& folder);

// Creates `folder` with whatever folders above it are missing, each readable by this user alone;
// folders that exist stay as they are. A folder that takes no new files (folder_takes_new_files)
// takes no new folder either: access denied. Throws EInOutError.
void create_private_folders(const std::string& folder);

}  // namespace rtl
