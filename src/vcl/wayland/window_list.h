#pragma once

#include <string>
#include <vector>

#include "vcl/types.h"

// The program's own windows. A Wayland client sees no window of another, so these are all the
// windows a walk of the top-level windows can meet.
namespace vcl::wayland {

HWND add_window(HWND owner);
void remove_window(HWND window);
// In the order they were made; gone windows are left out.
std::vector<HWND> windows();
bool window_exists(HWND window);
HWND owner_of(HWND window);
const std::string& text_of(HWND window);
void set_text_of(HWND window, std::string text);

}  // namespace vcl::wayland
