#include "settings/config_file.h"

#include "rtl/files.h"

std::string ConfigFilePath() {
  return rtl::extract_file_path(rtl::executable_path()) + "ov.cnf";
}
