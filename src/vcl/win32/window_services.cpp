#include "vcl/win32/help_window.h"
#include "vcl/win32/native_handles.h"

namespace vcl {

vcl::HWND GetWindow(vcl::HWND window, UINT command) {
  return win32::layer_handle(::GetWindow(win32::native(window), command));
}

int GetWindowTextA(vcl::HWND window, char* buffer, int max_count) {
  return ::GetWindowTextA(win32::native(window), buffer, max_count);
}

std::int32_t GetWindowLongA(vcl::HWND window, int index) {
  return ::GetWindowLongA(win32::native(window), index);
}

std::int32_t SetWindowLongA(vcl::HWND window, int index, std::int32_t value) {
  return ::SetWindowLongA(win32::native(window), index, value);
}

// The help file is plain text of our own format, which no system help viewer reads, so every
// Windows version shows it in a window of ours.
bool WinHelpA(vcl::HWND owner, const char* help_file, UINT command, std::uintptr_t) {
  switch (command) {
    case HELP_FINDER:
      win32::show_help(win32::native(owner), help_file == nullptr ? "" : help_file);
      return true;
    case HELP_QUIT:
      win32::close_help();
      return true;
    default:
      return false;
  }
}

}  // namespace vcl
