#include "rtl/os.h"

namespace rtl {

std::string_view os::path_separators() {
  return "/";
}

// A rename gives the name to the new file; whoever holds the old one keeps reading it.
bool os::replaces_open_files() {
  return true;
}

}  // namespace rtl
