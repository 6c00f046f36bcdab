#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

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

// Creates `folder` with whatever folders above it are missing, each readable by this user alone;
// folders that exist stay as they are. A folder that takes no new files (folder_takes_new_files)
// takes no new folder either: access denied. Throws EInOutError.
void create_private_folders(const std::string& folder);

}  // namespace rtl
