#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What each operating system provides beneath the portable run-time pieces. The files of
// os/posix and os/win32 implement it, together with the system half of NativeFile and the file
// functions declared in native_file.h and files.h; a port writes a folder of its own beside them.
// Only those folders include a system's headers.
namespace rtl::os {

std::string executable_path();
// Milliseconds since local midnight on the wall clock.
std::int32_t time_of_day_ms();

// The characters after which a path's last name begins ("/" here, also "\" and ":" on Windows).
std::string_view path_separators();

// Whether a file may take the place of one that a process still holds open. Where it may not, a
// save lets go of the old file just before the replacement.
bool replaces_open_files();

}  // namespace rtl::os
