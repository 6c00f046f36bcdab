#include "rtl/os.h"

namespace rtl {

// A drive's letter ends with a colon ("C:ov.cnf").
std::string_view os::path_separators() {
  return "\\/:";
}

// Windows cannot put a file in the place of one that is held open.
bool os::replaces_open_files() {
  return false;
}

}  // namespace rtl
