#pragma once

#include <cstddef>
#include <string>

namespace rtl {

// The first `limit` bytes of the plain file at `path` (all of it when shorter). Opening never
// waits for anything, and anything that is not a plain file is refused; failures throw
// EInOutError. For files that a user may have put anything at, such as the help file.
std::string read_file_head(const std::string& path, std::size_t limit);

}  // namespace rtl
