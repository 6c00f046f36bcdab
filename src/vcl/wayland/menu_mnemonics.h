#pragma once

#include <string>

namespace vcl::wayland {

// Our captions mark the accelerator letter with '&' and write a plain '&' as "&&"; GTK marks it
// with '_' and writes a plain '_' as "__".
std::string gtk_mnemonic_label(const std::string& caption);

}  // namespace vcl::wayland
