#pragma once

#include <optional>
#include <string>

namespace rtl {

// True for anything at `path` except a folder.
bool file_exists(const std::string& path);

// The full path of the running executable as the system reports it, or the override.
std::string executable_path();
// Lets tests and the simulated desktop place the executable anywhere; nullopt restores the real
// path.
void set_executable_path_override(std::optional<std::string> path);

// The folder part of `path` including its trailing '/' ("/a/b/ov" gives "/a/b/", "ov" gives "").
std::string extract_file_path(const std::string& path);

}  // namespace rtl
