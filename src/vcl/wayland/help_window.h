#pragma once

#include <string>

// The help service: our own window showing a help file.
namespace vcl::wayland {

// Opens the help window at the contents of the file, or brings it forward with the file read anew.
void show_help(const std::string& path);
void close_help();

}  // namespace vcl::wayland
