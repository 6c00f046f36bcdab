#pragma once

#include <string>

#include "vcl/win32/system_headers.h"

namespace vcl::win32 {

// Shows the help file in the help window, making the window if there is none yet. A file that
// cannot be read shows a notice instead.
void show_help(::HWND owner, const std::string& help_file);
// Closes the help window if it is open.
void close_help();

}  // namespace vcl::win32
