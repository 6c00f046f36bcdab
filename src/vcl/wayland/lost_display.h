#pragma once

#include <string>

namespace vcl::wayland {

// A lost connection to the compositor ends the program as an error outside the error box does.
void watch_for_lost_display(const std::string& display_name);

}  // namespace vcl::wayland
