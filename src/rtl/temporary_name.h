#pragma once

#include <string>
#include <string_view>

namespace rtl {

// A hidden name beside the target, random so that an exclusive create rarely has to try again
// and nobody can plant a file under it in advance.
std::string temporary_name_beside(const std::string& target);

// Whether `name`, a name of a file in the folder of `target`, is one temporary_name_beside gives.
bool is_temporary_name_of(const std::string& target, std::string_view name);

}  // namespace rtl
