#pragma once

#include <cstdint>
#include <string>

// What each operating system provides beneath the portable run-time pieces; the posix_*.cpp files
// implement it, a port implements it anew.
namespace rtl::os {

std::string executable_path();
// Milliseconds since local midnight on the wall clock.
std::int32_t time_of_day_ms();

}  // namespace rtl::os
