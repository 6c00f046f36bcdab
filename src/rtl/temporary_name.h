#pragma once

#include <string>

namespace rtl {

// A hidden name beside the target, random so that an exclusive create rarely has to try again
// and nobody can plant a file under it in advance.
std::string temporary_name_beside(const std::string& target);

}  // namespace rtl
