#pragma once

#include <string>

// "ov.cnf" in the executable's folder, whatever the working directory.
std::string config_file_path();

inline constexpr const char* kConfigHeader = "Orvelle config file.";
