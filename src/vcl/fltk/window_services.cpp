#include "vcl/window_services.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "vcl/fltk/form_window.h"
#include "vcl/fltk/help_window.h"
#include "vcl/fltk/top_level_windows.h"
#include "vcl/fltk/x_display.h"
#include "vcl/regions.h"

namespace vcl {
namespace {

// The walk asks for the first window once and then for each next one; it goes through the list
// taken at its start, as windows come and go meanwhile.
std::vector<Window>& walk_snapshot() {
  static std::vector<Window> windows;
  return windows;
}

// Extended styles mean nothing to X; they are kept for whoever asks for them again.
std::map<HWND, std::int32_t>& extended_styles() {
  static std::map<HWND, std::int32_t> styles;
  return styles;
}

HWND next_in(const std::vector<Window>& windows, Window current) {
  auto found = std::find(windows.begin(), windows.end(), current);
  if (found == windows.end() || std::next(found) == windows.end())
    return nullptr;
  return fltk::to_handle(*std::next(found));
}

}  // namespace

HWND GetWindow(HWND window, UINT command) {
  auto& snapshot = walk_snapshot();
  switch (command) {
    case GW_HWNDFIRST:
      snapshot = fltk::top_level_windows();
      return snapshot.empty() ? nullptr : fltk::to_handle(snapshot.front());
    case GW_HWNDNEXT: {
      const Window current = fltk::to_window(window);
      if (std::find(snapshot.begin(), snapshot.end(), current) == snapshot.end()) {
        snapshot = fltk::top_level_windows();
      }
      return next_in(snapshot, current);
    }
    case GW_OWNER: {
      // Our forms belong to the application window through their window group, which other
      // programs use for their main windows as well; only a form's own record says it is owned.
      if (const fltk::FormWindow* form = fltk::FormWindow::find(window))
        return form->owner();
      fltk::XErrorTrap trap;
      Window owner = None;
      if (XGetTransientForHint(fltk::display(), fltk::to_window(window), &owner) == 0) {
        return nullptr;
      }
      return owner == None ? nullptr : fltk::to_handle(owner);
    }
    default:
      return nullptr;
  }
}

int GetWindowTextA(HWND window, char* buffer, int max_count) {
  if (buffer == nullptr || max_count <= 0)
    return 0;
  std::string text;
  {
    fltk::XErrorTrap trap;
    text = fltk::window_name(fltk::to_window(window));
  }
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
  const std::int32_t previous = GetWindowLongA(window, index);
  extended_styles()[window] = value;
  return previous;
}

bool WinHelpA(HWND, const char* help_file, UINT command, std::uintptr_t) {
  switch (command) {
    case HELP_FINDER:
      fltk::show_help(help_file == nullptr ? std::string() : help_file);
      break;
    case HELP_QUIT:
      fltk::close_help();
      break;
    default:
      break;
  }
  return true;
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
  fltk::FormWindow* target = fltk::FormWindow::find(window);
  if (target == nullptr)
    return 0;
  target->set_region(region, redraw);
  return 1;
}

}  // namespace vcl
