#pragma once

#include <functional>
#include <string>

namespace rtl {

// What a backend tells the user outside the error box: a fault it goes on past (the clock shows
// as a square, the lock file is not used, a settings file that could not be read is kept aside),
// or why the program cannot start at all before there is a window to show it in. Every such message
// goes through here, one line each, to the standard error stream with the program's name in front.
void report_warning(const std::string& message);

// Lets tests hear the warnings instead; an empty function restores the standard error stream.
void set_warning_reporter(std::function<void(const std::string&)> reporter);

}  // namespace rtl
