/*
 * Answers the layer's window queries on Wayland from the program's own window list. The walk of
 * top-level windows, owners and texts come from window_list. Extended styles are only stored and
 * read back. Help commands go to the help window, and regions go to the form window found by its
 * handle.
 */
#include "vcl/window_services.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "vcl/regions.h"
#include "vcl/wayland/form_window.h"
#include "vcl/wayland/help_window.h"
#include "vcl/wayland/window_list.h"

namespace vcl {
namespace {

// Extended styles mean nothing to Wayland; they are kept for whoever asks for them again.
std::map<HWND, std::int32_t>& extended_styles() {
  static std::map<HWND, std::int32_t> styles;
  return styles;
}

}  // namespace

// The walk meets only the program's own windows: a second copy is kept off by the session's lock.
HWND GetWindow(HWND window, UINT command) {
  // A snapshot in the order of making; for GW_HWNDNEXT, a window not in it, or the last one, has
  // no next.
  const std::vector<HWND> windows = wayland::windows();
  switch (command) {
    case GW_HWNDFIRST:
      return windows.empty() ? nullptr : windows.front();
    case GW_HWNDNEXT: {
      auto found = std::find(windows.begin(), windows.end(), window);
      if (found == windows.end() || std::next(found) == windows.end())
        return nullptr;
      return *std::next(found);
    }
    case GW_OWNER:
      return wayland::owner_of(window);
    default:
      return nullptr;
  }
}

int GetWindowTextA(HWND window, char* buffer, int max_count) {
  if (buffer == nullptr || max_count <= 0)
    return 0;
  const std::string& text = wayland::text_of(window);
  // Copies at most max_count - 1 characters and always ends the buffer with a terminator: with
  // max_count 4 and the text "12:30" the buffer gets "12:" and 3 is returned.
  const int count = std::min(static_cast<int>(text.size()), max_count - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
  buffer[count] = '\0';
  return count;
}

std::int32_t GetWindowLongA(HWND window, int index) {
  if (index != GWL_EXSTYLE)
    return 0;
  auto found = extended_styles().find(window);
  return found == extended_styles().end() ? 0 : found->second;
}

std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value) {
  if (index != GWL_EXSTYLE)
    return 0;
  // Returns the style stored before, or 0 if none was; other indexes are neither stored nor read.
  const std::int32_t previous = GetWindowLongA(window, index);
  extended_styles()[window] = value;
  return previous;
}

bool WinHelpA(HWND, const char* help_file, UINT command, std::uintptr_t) {
  switch (command) {
    case HELP_FINDER:
      wayland::show_help(help_file == nullptr ? std::string() : help_file);
      break;
    case HELP_QUIT:
      wayland::close_help();
      break;
    default:
      break;
  }
  // Reports success for every command, including those it ignores.
  return true;
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
  wayland::FormWindow* target = wayland::FormWindow::find(window);
  // Returns 0 for a handle that is no form window, and 1 once the region has been handed to it.
  if (target == nullptr)
    return 0;
  target->set_region(region, redraw);
  return 1;
}

}  // namespace vcl
