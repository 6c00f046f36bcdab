#include "vcl/platform/backend.h"
#include "vcl/wayland/window_list.h"

namespace vcl::platform {

// Never shown: on Wayland it is only the owner the forms name.
HWND create_application_window() {
  return wayland::add_window(nullptr);
}

void destroy_application_window(HWND window) {
  wayland::remove_window(window);
}

void set_window_text(HWND window, const std::string& text) {
  wayland::set_text_of(window, text);
}

}  // namespace vcl::platform
