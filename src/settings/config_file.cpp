#include "settings/config_file.h"

#include "rtl/files.h"

std::string config_file_path() {
  return rtl::extract_file_path(rtl::executable_path()) + "ov.cnf";
}
